/*
 * Checks the XML helpers around pugixml: the written form, the parsing of documents and numbers,
 * and independence from the locale. Several tests write a document or number and read it back, so
 * writer and reader are held to the same format.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "common/Log.h"
#include "common/Xml.h"

using namespace common;

TEST(Xml, WritesDeclarationIndentAndAsciiReferences) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("data");
    xml::setAttr(root, "name", "Ёжик José");
    root.append_child("profile").append_attribute("x").set_value("1");
    const std::string text = xml::toText(doc);
    // Characters beyond ASCII become decimal references, as Ё (U+0401) gives 1025, so the text
    // reads the same in any encoding that extends ASCII.
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<data name=\"&#1025;&#1078;&#1080;&#1082; Jos&#233;\">\n"
                    "  <profile x=\"1\" />\n"
                    "</data>\n");
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 128u);

    pugi::xml_document back;
    ASSERT_TRUE(xml::parse(back, text, "test"));
    EXPECT_STREQ(back.child("data").attribute("name").value(), "Ёжик José");
}

TEST(Xml, EmojiAndBrokenUtf8BecomeReferences) {
    // The four bytes decode to U+1F600, which is 128512.
    EXPECT_EQ(xml::toAsciiReferences("a\xF0\x9F\x98\x80"), "a&#128512;");
    // A sequence cut short gives the replacement character U+FFFD, 65533; the overlong form below
    // gives one for each of its three bytes.
    EXPECT_EQ(xml::toAsciiReferences("\xC3"), "&#65533;");
    EXPECT_EQ(xml::toAsciiReferences("\xE0\x80\x80"), "&#65533;&#65533;&#65533;");
}

TEST(Xml, MalformedDocumentLogsSourceAndAnswersFalse) {
    Log::startCapture();
    pugi::xml_document doc;
    EXPECT_FALSE(xml::parse(doc, "<level><layout></level>", "levelmobile/09"));
    EXPECT_TRUE(Log::containsPrefix("levelmobile/09: not well-formed XML: "));
    Log::stopCapture();
}

TEST(Xml, StrictNumbers) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Spaces around the number and a plus sign are accepted; trailing characters, a fraction or a
    // value beyond 32 bits give nothing instead of a partial number.
    const Case cases[] = {{"12", 12},
                          {" -7 ", -7},
                          {"+3", 3},
                          {"", std::nullopt},
                          {"1x", std::nullopt},
                          {"x", std::nullopt},
                          {"99999999999", std::nullopt},
                          {"1.5", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(xml::toInt(c.text), c.value) << c.text;
    EXPECT_EQ(xml::toFloat("1e3"), 1000.0f);
    EXPECT_EQ(xml::toFloat("nan"), std::nullopt);
    EXPECT_EQ(xml::toFloat("1,5"), std::nullopt);
}

TEST(Xml, FloatsRoundTripWhateverTheLocale) {
    // A decimal comma locale must not change what is written or read.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    for (float f : {0.1f, -123.456f, 359.99997f, 1e-7f, 3.0f}) {
        const std::string s = xml::formatFloat(f);
        EXPECT_EQ(s.find(','), std::string::npos);
        // Compared exactly, so the text must carry enough digits to restore the same float.
        EXPECT_EQ(xml::toFloat(s), f) << s;
    }
    // The locale belongs to the whole process, so it is put back for later tests.
    std::setlocale(LC_ALL, "C");
}

TEST(Xml, ADocumentNestedDeeperThanAnyOfTheGamesIsWrittenWithoutIndentation) {
    // Indented, a document a hundred thousand deep would take some ten gigabytes.
    for (const int depth : {3, xml::MAX_INDENTED_DEPTH - 1, xml::MAX_INDENTED_DEPTH, 100000}) {
        SCOPED_TRACE(depth);
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("data");
        // Starts at 1 because "data" is the first level: depth 3 is "data" with two nested "a".
        for (int i = 1; i < depth; ++i) node = node.append_child("a");
        node.append_attribute("last").set_value("1");
        const std::string text = xml::toText(doc);
        const bool indented = depth < xml::MAX_INDENTED_DEPTH;
        EXPECT_EQ(text.find("\n  <a>") != std::string::npos, indented) << text.substr(0, 200);
        // Without indentation a level costs at most the 7 characters of its two tags, so 8 per
        // level plus 64 for the declaration and attribute is enough. Indented, the two lines of a
        // level may each carry up to two spaces per level above: for depth 3 the bound is 3 * 14 +
        // 64 = 106.
        EXPECT_LT(text.size(), size_t(depth) * (indented ? 2 * size_t(depth) + 8 : 8) + 64);
        pugi::xml_document back;
        ASSERT_TRUE(xml::parse(back, text, "test"));
        int levels = 0;
        pugi::xml_node at = back.child("data");
        // Goes down in a loop, not by recursion, which a hundred thousand levels could overflow;
        // the steps leave out "data", hence the + 1 below.
        for (; at.first_child(); at = at.first_child()) ++levels;
        EXPECT_EQ(levels + 1, depth);
        EXPECT_STREQ(at.attribute("last").value(), "1");
    }
}
