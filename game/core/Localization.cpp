/*
 * Turns XML string tables into maps and answers lookups from the selected one. Loading tries the
 * content folder first and the built-in resource when the file gives no text; both ways meet in
 * loadFromXmlData, which files a table under its normalized name. Selection keeps that key rather
 * than a pointer, and getString follows it on each call. Tables have to be loaded before one of
 * them can be selected.
 */
#include "game/core/Localization.h"

#include "common/Log.h"
#include "common/TextResources.h"
#include "common/Xml.h"
#include "game/core/FileSystem.h"
#include "game/core/LocaleText.h"

namespace core {
namespace {

// All text below the element in document order, markup left out: a translator's stray tag
// must not swallow the words around and inside it. Walked without recursion, so no nesting,
// however deep, runs the stack out.
std::string innerText(const pugi::xml_node& node) {
    // "Hi <b>you</b>!" is walked as "Hi ", down into b for "you", up again to b and on to "!",
    // which gives "Hi you!". An element without children adds nothing.
    std::string text;
    pugi::xml_node part = node.first_child();
    while (part) {
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) text += part.value();
        if (part.type() == pugi::node_element && part.first_child()) {
            part = part.first_child();
            continue;
        }
        while (part != node && !part.next_sibling()) part = part.parent();
        // The climb stops at the starting node, so the walk can't run on into the strings that
        // follow it.
        if (part == node) break;
        part = part.next_sibling();
    }
    return text;
}

} // namespace

void Localization::load(const BuildSettings& buildSettings) {
    mBuildSettings = buildSettings;
    for (const std::string& key : buildSettings.Languages) loadLanguage(key);
    // Selected last, because selectLanguage finds only tables that are already loaded.
    selectLanguage(buildSettings.DefaultLanguage);
}

void Localization::loadLanguage(const std::string& locKey) {
    if (!loadFromFile(true, "loc/" + locKey + ".xml")) loadFromResources("loc/" + locKey);
}

bool Localization::loadFromFile(bool streaming, const std::string& path) {
    const std::string text = FileSystem::Impl().load(streaming, path);
    if (text.empty()) return false;
    loadFromXmlData(text, path);
    return true;
}

bool Localization::loadFromResources(const std::string& fileName) {
    const auto text = common::TextResources::load(fileName);
    if (!text) return false;
    loadFromXmlData(*text, fileName);
    return true;
}

bool Localization::loadFromXmlData(std::string_view text, std::string_view source) {
    pugi::xml_document doc;
    // A text of blanks, or the blank between two tagged words, is part of the text.
    if (!common::xml::parse(doc, text, source, pugi::parse_default | pugi::parse_ws_pcdata))
        return false; // the language is skipped; parse logged
    const pugi::xml_node root = doc.child("loc");
    if (!root) {
        common::logf("%.*s: no root element \"loc\"; string table skipped", static_cast<int>(source.size()),
                     source.data());
        return false;
    }
    Language lang;
    lang.Name = root.attribute("name").value();
    const std::string key = LocaleText::normalized(lang.Name);
    // The key comes from the table's own name attribute, not from the file name: a table named "
    // FR" is filed as "fr" whatever file held it.
    if (key.empty() || mLanguages.count(key)) return false;
    for (const pugi::xml_node str : root.children("str")) {
        const auto name = str.attribute("name");
        if (!name) continue;
        // When a table repeats a name, the later text replaces the earlier one.
        lang.Texts[name.value()] = innerText(str);
    }
    mLanguages.emplace(key, std::move(lang));
    return true;
}

void Localization::selectLanguage(std::string_view languageName) {
    const auto it = mLanguages.find(LocaleText::normalized(languageName));
    // An unknown language leaves the former selection in force.
    if (it != mLanguages.end()) mCurrent = it->first;
}

bool Localization::hasLanguage(std::string_view languageName) const {
    // Asks the build settings, whereas isLoaded asks the tables: a language can be listed here and
    // still have no table.
    return mBuildSettings && mBuildSettings->hasLanguage(languageName);
}

bool Localization::isLoaded(std::string_view languageName) const {
    return mLanguages.count(LocaleText::normalized(languageName)) > 0;
}

std::string Localization::getString(std::string_view key) const {
    if (const Language* lang = current()) {
        const auto it = lang->Texts.find(key);
        if (it != lang->Texts.end()) return it->second;
    }
    return std::string(key);
}

std::string Localization::CurrentLanguage() const {
    const Language* lang = current();
    return lang ? lang->Name : std::string();
}

const Localization::Language* Localization::current() const {
    // Before any selection mCurrent is "", which no table can have as its key, so the result is
    // null and getString falls back to the key.
    const auto it = mLanguages.find(mCurrent);
    return it == mLanguages.end() ? nullptr : &it->second;
}

std::vector<std::string> Localization::LocKeys() const {
    return mBuildSettings ? mBuildSettings->Languages : std::vector<std::string>();
}

} // namespace core
