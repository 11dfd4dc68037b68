#pragma once
// Up to four players' profiles: display name, file name (also the name of the profile's saved
// game), settings and progress values, and the best result of every board. The list lives in
// the data-folder file "data".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace core {

class ProfileMgr {
public:
    static constexpr int MAXPROFILES = 4;
    static constexpr int32_t FIRSTCOUNTER = 101;
    static constexpr const char* LISTFILE = "data";

    struct ProfileData {
        std::string Name;
        std::string FileName;
        std::map<std::string, std::string> Map;
        // Per level index: sixteen 2-bit star counts, bits 2i and 2i+1 for layout i.
        std::map<int32_t, int32_t> BestResults;
    };

    std::string LocLanguage;
    std::string CurrentProfile;        // file name of the selected profile; "" = none
    std::vector<ProfileData> Profiles; // in creation (or file) order; file names unique
    int32_t ProfileCounter = FIRSTCOUNTER;

    // Reads the profile list. Missing, empty or without a root "data": false and empty. Not
    // well-formed or with a malformed number: kept aside by the storage, then as missing.
    // Only the first MAXPROFILES profiles are loaded; any further ones are kept as they are
    // written and saved back after the loaded ones, so no save loses them.
    bool load();
    bool save();

    // Pointers into Profiles stay valid until the list next changes.
    ProfileData* createProfile(const std::string& name);
    bool removeSelectedProfile();
    bool renameSelectedProfile(const std::string& name);
    ProfileData* selectProfile(int index);

    int getProfileCount() const { return static_cast<int>(Profiles.size()); }
    ProfileData* getProfile(int index);
    ProfileData* getProfileByName(const std::string& name);
    std::string getFreePlayerName() const;

    int32_t getInt(const std::string& key) const;
    bool getBool(const std::string& key) const { return getInt(key) != 0; }
    std::string getStr(const std::string& key) const;
    // Store in the selected profile (nothing without one); the caller saves.
    void set(const std::string& key, const std::string& value);
    void set(const std::string& key, const char* value) { set(key, std::string(value)); }
    void set(const std::string& key, int32_t value);
    void set(const std::string& key, bool value);

    int32_t getBestResult(int32_t level, int32_t layout) const;
    bool addBestResult(int32_t level, int32_t layout, int32_t result);
    int32_t getTotalBestResult(int32_t level) const;

    const std::string& CurrentProfileFileName() const { return CurrentProfile; }
    std::string CurrentProfileName() const;
    ProfileData* CurrentProfileData();
    const ProfileData* CurrentProfileData() const;

    // The default of a key ("sound" 85, ...); nullopt for keys without one. The defaults of
    // "customcursor" and "autozoom" depend on the device.
    static std::optional<int32_t> defaultValue(const std::string& key);
    // Letters, digits, '.', '_' and '-' only: names read from the list that may become file
    // names must be of this form.
    static bool isPlainName(const std::string& name);

private:
    const ProfileData* findByFileName(const std::string& fileName) const;

    std::string mCarriedProfiles;               // the "profile" elements beyond MAXPROFILES, as read
    std::vector<std::string> mCarriedFileNames; // theirs, never given to a new profile
};

} // namespace core
