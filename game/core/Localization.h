#pragma once
// The string tables, one per language, and text lookup by key for every screen. A key without
// a text shows the key itself, so a missing text is visible but harmless.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/BuildSettings.h"

namespace core {

class Localization {
public:
    struct Language {
        std::string Name; // as written in its table
        std::map<std::string, std::string, std::less<>> Texts;
    };

    // Remembers the settings, loads each of their languages, selects the default one.
    void load(const BuildSettings& buildSettings);
    // The content folder's "loc/<key>.xml", else the text resource "loc/<key>".
    void loadLanguage(const std::string& locKey);
    bool loadFromFile(bool streaming, const std::string& path);
    bool loadFromResources(const std::string& fileName);
    // Adds the table unless its name is "" or already loaded (the first one loaded counts).
    bool loadFromXmlData(std::string_view text, std::string_view source = "string table");

    void selectLanguage(std::string_view languageName);
    bool hasLanguage(std::string_view languageName) const;
    bool isLoaded(std::string_view languageName) const;
    std::string getString(std::string_view key) const;

    std::string CurrentLanguage() const;
    // The build's language keys; empty before load.
    std::vector<std::string> LocKeys() const;
    const std::optional<core::BuildSettings>& Settings() const { return mBuildSettings; }

private:
    std::optional<core::BuildSettings> mBuildSettings;
    std::map<std::string, Language, std::less<>> mLanguages; // by trimmed lower-case name
    std::string mCurrent;                                    // key into mLanguages; "" = none

    const Language* current() const;
};

} // namespace core
