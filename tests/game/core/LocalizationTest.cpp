/*
 * Checks how Localization gathers string tables and answers lookups. load() takes the languages
 * from the build settings and reads each table from the content folder or, failing that, from the
 * text resources, while loadFromXmlData() adds one table directly. A table must then be selected
 * before getString() can use it, and a key without a text is returned as it is.
 */
#include "game/core/Localization.h"
#include "StorageFixture.h"

using common::Log;
using core::BuildSettings;
using core::Localization;

namespace {

// Builds the settings from text alone; the load result is not checked, so the text given must be
// well-formed.
BuildSettings settings(const char* text) {
    BuildSettings s;
    s.loadFromXmlData(text);
    return s;
}

} // namespace

class LocalizationTest : public StorageFixture {
protected:
    // Starts empty for each test. A test adds only the resources it wants found.
    common::MemoryTextResources res;
    void SetUp() override {
        StorageFixture::SetUp();
        common::TextResources::setActive(&res);
    }
};

TEST_F(LocalizationTest, TablesComeFromTheContentFolderThenTheResources) {
    // The file and the resource for "en" differ in the text of hello, which shows which of them
    // was read. menu.play appears twice and the later text wins. The element that is not a str is
    // ignored, and so is the str without a name.
    writeContent("loc/en.xml", "<loc name=\"en\"><str name=\"hello\">Hello &amp; welcome</str>"
                               "<str name=\"menu.play\">Play</str><str name=\"menu.play\">Play now</str>"
                               "<other name=\"x\">no</other><str>nameless</str></loc>");
    res.set("loc/en", "<loc name=\"en\"><str name=\"hello\">from resource</str></loc>");
    res.set("loc/fr", "<loc name=\"Fr\"><str name=\"hello\">Bonjour</str></loc>");
    Localization loc;
    EXPECT_EQ(loc.getString("hello"), "hello"); // nothing loaded: the key shows
    EXPECT_TRUE(loc.LocKeys().empty());
    loc.load(settings("<settings><languages default=\"en\"><language name=\"fr\"/>"
                      "<language name=\"es\"/></languages></settings>"));
    EXPECT_EQ(loc.LocKeys(), (std::vector<std::string>{"en", "fr", "es"}));
    EXPECT_EQ(loc.CurrentLanguage(), "en");
    EXPECT_EQ(loc.getString("hello"), "Hello & welcome");
    EXPECT_EQ(loc.getString("menu.play"), "Play now");
    EXPECT_EQ(loc.getString("x"), "x");
    EXPECT_EQ(loc.getString("missing.key"), "missing.key");

    // Blanks and letter case are ignored in the request, but CurrentLanguage() gives the name as
    // the table spells it.
    loc.selectLanguage("FR ");
    EXPECT_EQ(loc.CurrentLanguage(), "Fr");
    EXPECT_EQ(loc.getString("hello"), "Bonjour");
    loc.selectLanguage("es"); // listed but neither file nor resource: not loaded, no change
    EXPECT_EQ(loc.CurrentLanguage(), "Fr");
    EXPECT_FALSE(loc.isLoaded("es"));
    EXPECT_TRUE(loc.hasLanguage(" ES"));
    EXPECT_FALSE(loc.hasLanguage("ru"));
}

TEST_F(LocalizationTest, FirstTableOfANameStays) {
    Localization loc;
    EXPECT_TRUE(loc.loadFromXmlData("<loc name=\"de\"><str name=\"k\">erste</str></loc>"));
    // "DE" and "de" are the same table name, so the second table is refused whole and its texts
    // are not merged in.
    EXPECT_FALSE(loc.loadFromXmlData("<loc name=\"DE\"><str name=\"k\">zweite</str></loc>"));
    loc.selectLanguage("de");
    EXPECT_EQ(loc.getString("k"), "erste");
}

TEST_F(LocalizationTest, MalformedTablesAreSkipped) {
    // In order: a str that is never closed, a wrong root element, a missing name and a name of
    // blanks only.
    const char* tables[] = {"<loc name=\"ru\"><str name=\"k\">broken</loc>", "<strings name=\"ru\"/>",
                            "<loc><str name=\"k\">v</str></loc>", "<loc name=\"  \"/>"};
    for (const char* t : tables) {
        SCOPED_TRACE(t);
        Localization loc;
        EXPECT_FALSE(loc.loadFromXmlData(t));
        loc.selectLanguage("ru");
        // Selecting a language whose table was refused changes nothing, so none is current and
        // keys come back unchanged.
        EXPECT_EQ(loc.CurrentLanguage(), "");
        EXPECT_EQ(loc.getString("k"), "k");
    }
    Log::clearCapture();
    Localization loc;
    loc.loadFromXmlData(tables[0], "loc/ru");
    EXPECT_TRUE(Log::containsPrefix("loc/ru: not well-formed XML"));
}

TEST_F(LocalizationTest, TextsOutsideAsciiAndMarkupSurvive) {
    Localization loc;
    // 1052 is the code point of the Cyrillic capital М, so the reference and the letters around it
    // join into one word. Tags inside a text vanish but their contents stay, and comments are
    // dropped.
    ASSERT_TRUE(loc.loadFromXmlData("<loc name=\"ru\"><str name=\"a\">Привет, &#1052;ир</str>"
                                    "<str name=\"b\"><![CDATA[<b>bold</b>]]></str>"
                                    "<str name=\"c\">line one\nline two</str>"
                                    "<str name=\"d\">a <i>tagged</i> word<!-- note --></str>"
                                    "<str name=\"e\"> </str>"
                                    "<str name=\"f\"><b>x</b> <i>y</i></str>"
                                    "<str name=\"g\">  two\t<br/>\n</str></loc>"));
    loc.selectLanguage("ru");
    EXPECT_EQ(loc.getString("a"), "Привет, Мир");
    EXPECT_EQ(loc.getString("b"), "<b>bold</b>");
    EXPECT_EQ(loc.getString("c"), "line one\nline two");
    EXPECT_EQ(loc.getString("d"), "a tagged word");
    // Blanks stay as written, also where they are all there is between two tags.
    EXPECT_EQ(loc.getString("e"), " ");
    EXPECT_EQ(loc.getString("f"), "x y");
    EXPECT_EQ(loc.getString("g"), "  two\t\n");
}

// The texts of a tag inside a tag are gathered without recursion: a table nested far deeper
// than any translator writes once ran the stack out.
TEST_F(LocalizationTest, ADeeplyNestedTextIsReadWithoutRunningTheStackOut) {
    const int depth = 200000;
    std::string nested;
    for (int i = 0; i < depth; ++i) nested += "<b>";
    nested += "deep";
    for (int i = 0; i < depth; ++i) nested += "</b>";
    Localization loc;
    // The x, y and z around the nest check that the pieces keep document order on the way down and
    // back up again.
    ASSERT_TRUE(loc.loadFromXmlData("<loc name=\"en\"><str name=\"a\">x" + nested + "<i>y</i>z</str></loc>"));
    loc.selectLanguage("en");
    EXPECT_EQ(loc.getString("a"), "xdeepyz");
}
