// The build settings and the five string tables: every key the screens look up, fixed or
// composed at run time, and every dialog line, is translated in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/TextResources.h"
#include "game/core/BuildSettings.h"
#include "game/core/Localization.h"
#include "game/model/DialogMgr.h"
#include "game/model/Layout.h"
#include "tests/content/ContentFixture.h"

namespace {

// Collects the text keys the game asks for from four sources (a fixed list, keys composed in
// loops, attributes in the content XML and the speeches of the dialogs) and looks each one up in
// the table of every language. The tables are read straight from their XML through table(), so a
// key listed twice or left empty is still visible. Localization itself is only checked for loading
// and for a single English lookup. The order of this list counts: it is compared element by
// element with the languages in the build settings, so English has to stay first.
const std::vector<std::string> kLanguages = {"en", "fr", "de", "ru", "es"};

// Keys the screens ask for by name.
const std::vector<std::string> kScreenKeys = {
    "gametitle1",
    "gametitle2",
    "helloline",
    "longago",
    "theend",
    "tap_to_continue",
    "main_menu.new_game",
    "main_menu.continue",
    "main_menu.select_profile",
    "main_menu.moregames",
    "moregames",
    "play",
    "menu",
    "options",
    "sfx_volume",
    "music_volume",
    "full_screen",
    "custom_cursor",
    "main_menu",
    "replay",
    "next",
    "ok",
    "yes",
    "no",
    "create_profile",
    "remove_profile",
    "enter_name",
    "type_name",
    "error_name.empty",
    "error_name.exist",
    "error_name.letters",
    "select_language",
    "alert_quit",
    "alert_remove_profile",
    "difficulty.select",
    "difficulty.easy",
    "difficulty.hard",
    "shuffle",
    "hint",
    "skip",
    "instructions",
    "bestresult",
    "yourresult",
    "levelcomplete",
    "pressok",
    "mahjongcomplete",
    "alert_hint",
    "alert_shuffle",
    "hint_shuffle",
    "alert_skip",
    "instructions.mahjong",
    "instructions.map",
    "gdpr.title",
    "gdpr.desc",
    "gdpr.adult",
    "gdpr.warning",
    "gdpr.agree",
    "gdpr.disagree",
    "gdpr.learnmore",
};

// Keys put together at run time, built the way the screens build them.
std::vector<std::string> composedKeys() {
    std::vector<std::string> keys;
    // Both bounds matter: ach0 to ach9, each with a title and a descr, which makes 20 keys.
    for (int i = 0; i < 10; ++i) {
        keys.push_back("ach" + std::to_string(i) + ".title");
        keys.push_back("ach" + std::to_string(i) + ".descr");
    }
    // The upper bound is inclusive, so this gives four keys, level.reward0 to level.reward3.
    for (int stars = 0; stars <= 3; ++stars) keys.push_back("level.reward" + std::to_string(stars));
    for (const char* edition : {"init", "final"})
        for (int page = 1; page <= 3; ++page)
            for (int line = 1; line <= 3; ++line)
                keys.push_back(std::string("newspaper.") + edition + "." + std::to_string(page) + std::to_string(line));
    // The suffix comes from mode2str, so renaming a mode there changes the key wanted here. A mode
    // with a value above 3 is covered only once this bound is raised.
    for (int mode = 0; mode <= 3; ++mode)
        keys.push_back("instructions." + model::Layout::mode2str(static_cast<model::Layout::IspyMode>(mode)));
    for (const char* level : {"easy", "hard"}) {
        keys.push_back(std::string("difficulty.") + level + ".desc");
        keys.push_back(std::string("difficulty.") + level + ".desc.nohog");
    }
    return keys;
}

// Texts that are rightly the same in a language as in English: names, and words the language
// borrowed whole. Key to the languages where that holds.
const std::map<std::string, std::set<std::string>> kSameAsEnglish = {
    {"gametitle1", {"fr", "de", "ru", "es"}},
    {"ok", {"fr", "de", "es"}},
    {"menu", {"fr"}},
    {"no", {"es"}},
};

// Text keys that scenes and templates give their components ("LocKey" of a tooltip, a label),
// so a screen file naming a key the tables lack is caught too.
std::vector<std::string> contentFileKeys() {
    std::vector<std::string> keys;
    const std::filesystem::path root(TEST_CONTENT_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        // generic_string() puts forward slashes in the path on every platform, which the prefix
        // tests on the next line rely on.
        const std::string rel = std::filesystem::relative(entry.path(), root).generic_string();
        if (rel.rfind("loc/", 0) == 0 || rel.rfind("levelmobile/", 0) == 0) continue;
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str())) continue;
        // XPath 1.0 has no lower-case function, so translate() maps just the letters of LOCKEY.
        // "LocKey", "locKey" and "lockey" therefore all match, on any element at any depth. Empty
        // values are dropped, since they name no text.
        for (const pugi::xpath_node& node : doc.select_nodes("//@*[translate(name(), 'LOCKEY', 'lockey') = 'lockey']"))
            if (*node.attribute().value()) keys.emplace_back(node.attribute().value());
    }
    return keys;
}

// Stops at the first lead byte it meets, so one Cyrillic letter in a mixed text is enough. Writing
// the bound as i + 1 < size() keeps it from wrapping around on an empty text, which gives false.
bool hasCyrillic(const std::string& text) {
    // Cyrillic letters U+0400..U+04FF are 0xD0 or 0xD1 followed by one byte in UTF-8.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // Where char is signed, the byte 0xD0 reads as -48 and would never equal 208, hence the
        // cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xD0 || c == 0xD1) return true;
    }
    return false;
}

class StringTables : public contenttest::ContentResources {
protected:
    // The table of one language as its file holds it, key to text.
    std::map<std::string, std::string> table(const std::string& language) {
        std::map<std::string, std::string> texts;
        const auto text = common::TextResources::load("loc/" + language);
        // ASSERT_TRUE can't be used in a function that returns a value, so the failure is recorded
        // here and the next line leaves with an empty table.
        EXPECT_TRUE(text.has_value()) << language;
        if (!text) return texts;
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_buffer(text->data(), text->size())) << language;
        const pugi::xml_node root = doc.child("loc");
        // Catches a table saved under another language's file name. A missing "loc" root fails
        // here too, because pugixml then hands back an empty attribute value.
        EXPECT_EQ(std::string(root.attribute("name").value()), language);
        for (const pugi::xml_node str : root.children("str")) {
            const std::string key = str.attribute("name").value();
            // Has to come before the assignment, which would overwrite the earlier text and hide
            // the repeat.
            EXPECT_FALSE(texts.count(key)) << language << ": " << key << " is listed twice";
            texts[key] = str.text().get();
        }
        return texts;
    }
};

TEST_F(StringTables, BuildSettingsNameTheGameAndItsFiveLanguagesEnglishFirst) {
    core::BuildSettings settings;
    ASSERT_TRUE(settings.load());
    EXPECT_EQ(settings.GameName, "Mossbrook");
    EXPECT_EQ(settings.DefaultLanguage, "en");
    EXPECT_EQ(settings.Languages, kLanguages);

    core::Localization localization;
    // No language is picked after loading, so the checks below see the one Localization starts
    // with.
    localization.load(settings);
    for (const std::string& language : kLanguages) EXPECT_TRUE(localization.isLoaded(language)) << language;
    EXPECT_EQ(localization.CurrentLanguage(), "en");
    EXPECT_EQ(localization.getString("gametitle1"), "Mossbrook");
}

TEST_F(StringTables, EveryKeyOfTheScreensAndTheDialogsHasATextInEveryLanguage) {
    model::DialogMgr dialogs;
    ASSERT_TRUE(dialogs.load());
    std::vector<std::string> wanted = kScreenKeys;
    // The sources may overlap; a key wanted twice is merely looked up twice.
    for (const std::string& key : composedKeys()) wanted.push_back(key);
    for (const std::string& key : contentFileKeys()) wanted.push_back(key);
    for (const auto& [name, dialog] : dialogs.Dialogs)
        for (const std::string& key : dialog.Speeches) wanted.push_back(key);

    std::map<std::string, std::map<std::string, std::string>> tables;
    // All tables are read before any comparison, as each language is held against the English one.
    for (const std::string& language : kLanguages) tables[language] = table(language);
    for (const std::string& language : kLanguages) {
        const auto& texts = tables[language];
        for (const std::string& key : wanted) {
            const auto it = texts.find(key);
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << language << " lacks " << key;
        }
        // No table holds keys the English one lacks, or the other way round.
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(tables["en"].count(key)) << language << " has " << key << ", English has not";
        // Every key of this language was just found in English, so equal sizes mean that English
        // has no extra key either.
        EXPECT_EQ(texts.size(), tables["en"].size()) << language;
    }
}

TEST_F(StringTables, TranslationsDifferFromEnglishAndRussianIsInCyrillic) {
    const auto english = table("en");
    // With an empty English table no lookup below would succeed, and the comparisons would be
    // skipped without a failure.
    ASSERT_FALSE(english.empty());
    for (const std::string& language : kLanguages) {
        if (language == "en") continue;
        const auto texts = table(language);
        for (const auto& [key, text] : texts) {
            const auto same = kSameAsEnglish.find(key);
            const bool mayMatch = same != kSameAsEnglish.end() && same->second.count(language);
            const auto en = english.find(key);
            // Skips the Cyrillic check as well, so "gametitle1" may stay in Latin letters in
            // Russian. "ok" is not excused for "ru" and must pass both checks.
            if (mayMatch) continue;
            if (en != english.end()) {
                EXPECT_NE(text, en->second) << language << ": " << key << " is not translated";
            }
            if (language == "ru") {
                EXPECT_TRUE(hasCyrillic(text)) << key << ": " << text;
            }
        }
    }
}

} // namespace
