/*
 * Loads build settings from XML text, from a file in the content folder and from a text resource,
 * and compares the fields with expected values. A fresh object holds usable defaults, and loading
 * overwrites what the document mentions. The fixture supplies the content folder, while the active
 * text resource is process-wide state that a test has to withdraw itself.
 */
#include "game/core/BuildSettings.h"
#include "StorageFixture.h"

using common::Log;
using core::BuildSettings;

using BuildSettingsTest = StorageFixture;

TEST_F(BuildSettingsTest, LanguagesStartWithTheDefault) {
    struct Case {
        const char* text;
        std::string defaultLanguage;
        std::vector<std::string> languages;
    };
    // In the first case "DE " is trimmed and lowered to "de", which is already in the list as the
    // default, so it is not added twice. The nameless element is skipped, and "en" and "fr" follow
    // in document order. Without a default attribute, "en" leads even if the document names it
    // last.
    const Case cases[] = {
        {"<settings><languages default=\"de\"><language name=\"en\"/><language name=\"DE \"/>"
         "<language name=\"fr\"/><language/></languages></settings>",
         "de",
         {"de", "en", "fr"}},
        {"<settings game=\"X\"/>", "en", {"en"}},
        {"<settings><languages><language name=\"ru\"/><language name=\" En\"/></languages></settings>",
         "en",
         {"en", "ru"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BuildSettings s;
        ASSERT_TRUE(s.loadFromXmlData(c.text));
        EXPECT_EQ(s.DefaultLanguage, c.defaultLanguage);
        EXPECT_EQ(s.Languages, c.languages);
    }
    BuildSettings s;
    s.loadFromXmlData(cases[0].text);
    EXPECT_TRUE(s.hasLanguage(" FR "));
    EXPECT_FALSE(s.hasLanguage("es"));
}

TEST_F(BuildSettingsTest, EveryValueHasADefaultAndUnknownAttributesAreIgnored) {
    BuildSettings d;
    EXPECT_EQ(d.GameName, "Mahjong");
    EXPECT_EQ(d.Promo, "promo2");
    EXPECT_EQ(d.Portal, "kwr");
    EXPECT_EQ(d.StartScene, "init");
    EXPECT_TRUE(d.MobileBuild);
    EXPECT_EQ(d.TestProfileName, "ZEBRAPLUMBUS");
    EXPECT_EQ(d.PromoUrl(), ""); // no server configured

    BuildSettings s;
    ASSERT_TRUE(s.loadFromXmlData(
        "<settings game=\"Mossbrook\" promo=\"promo3\" startscene=\"splash\" mobile=\"false\" "
        "testprofile=\"TESTER\" promoserver=\"https://promo.test\" privacy=\"https://privacy.test\" colour=\"red\">"
        "<portal name=\"web\"/><portal name=\"late\"/><unknown/></settings>"));
    EXPECT_EQ(s.GameName, "Mossbrook");
    // With two portal elements the first one wins.
    EXPECT_EQ(s.Portal, "web");
    EXPECT_EQ(s.StartScene, "splash");
    EXPECT_FALSE(s.MobileBuild);
    EXPECT_EQ(s.TestProfileName, "TESTER");
    EXPECT_EQ(s.PrivacyPolicyUrl, "https://privacy.test");
    EXPECT_EQ(s.PromoUrl(), "https://promo.test/promo3.xml");
    // The server now ends in a slash, yet the joined address must still have a single slash before
    // "promo3.xml".
    s.PromoServer += "/";
    EXPECT_EQ(s.PromoUrl(), "https://promo.test/promo3.xml");
}

TEST_F(BuildSettingsTest, MalformedDocumentsKeepTheDefaults) {
    // The three texts fail differently: one is cut off, one is well-formed but has another root
    // element, and one is no markup. A new object for each shows the defaults rather than values
    // of the text before.
    for (const char* text : {"<settings game=\"X\"", "<build game=\"X\"/>", "plain text"}) {
        SCOPED_TRACE(text);
        Log::clearCapture();
        BuildSettings s;
        EXPECT_FALSE(s.loadFromXmlData(text));
        EXPECT_EQ(s.GameName, "Mahjong");
        EXPECT_EQ(s.Languages, std::vector<std::string>{"en"});
        EXPECT_TRUE(Log::containsPrefix("buildsettings: "));
    }
}

TEST_F(BuildSettingsTest, ContentFolderFileComesBeforeTheResource) {
    common::MemoryTextResources res;
    res.set("buildsettings", "<settings game=\"FromResource\"/>");
    // The address of a local is handed over here. The later call with nullptr withdraws it before
    // res is destroyed and leaves the last load without a source.
    common::TextResources::setActive(&res);
    BuildSettings fromResource;
    ASSERT_TRUE(fromResource.load());
    EXPECT_EQ(fromResource.GameName, "FromResource");

    writeContent("buildsettings.xml", "<settings game=\"FromFile\"/>");
    BuildSettings fromFile;
    ASSERT_TRUE(fromFile.load());
    EXPECT_EQ(fromFile.GameName, "FromFile");

    common::TextResources::setActive(nullptr);
    std::filesystem::remove(contentDir / "buildsettings.xml");
    BuildSettings neither;
    EXPECT_FALSE(neither.load());
    EXPECT_EQ(neither.GameName, "Mahjong");
}
