/*
 * Keeps the players' profiles in memory and reads or writes them as one XML list. The selected
 * profile is held as a file name, and settings and best results go through a lookup of that name,
 * so they answer with defaults while no listed profile is selected. Creating, removing and
 * selecting write the list at once; renaming, setting a value and adding a result change memory
 * only and need a later save. Profiles beyond the limit are kept as raw XML, with their file
 * names, so that save can put them back and createProfile can avoid their files.
 */
#include "game/core/ProfileMgr.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <utility>

#include "common/Log.h"
#include "common/PlatformInfo.h"
#include "common/Xml.h"
#include "game/core/FileSystem.h"

namespace core {
namespace {

// Enough to pass over every file a data folder can sensibly hold.
constexpr int MAXCOUNTERSTEPS = 100000;

// Wraps any layout into 0 to 15: 17 gives 1, and -1 gives 15, because C++ leaves the remainder of
// a negative number negative until 16 is added. Sixteen slots of two bits fill one 32-bit value
// exactly.
int slotOf(int32_t layout) { return ((layout % 16) + 16) % 16; }

} // namespace

// Used when no profile is selected or the selected one lacks a usable value. A key without a
// default gives nullopt, which getInt turns into 0 and getStr into "".
std::optional<int32_t> ProfileMgr::defaultValue(const std::string& key) {
    if (key == "sound") return 85;
    if (key == "music") return 75;
    if (key == "fullscreen") return 1;
    if (key == "customcursor")
        return common::PlatformInfo::active().deviceKind() == common::PlatformInfo::DeviceKind::Desktop ? 1 : 0;
    if (key == "autozoom") return common::PlatformInfo::active().isSmallScreen() ? 1 : 0;
    if (key == "maxlevel") return 0;
    return std::nullopt;
}

// Neither slash, backslash nor colon is accepted, so a name can't lead into another folder. "."
// and ".." consist of accepted characters and therefore need their own test.
bool ProfileMgr::isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool ProfileMgr::load() {
    // Cleared before anything is read, so each failing return leaves an empty list and the first
    // counter instead of a mixture with the former state.
    LocLanguage.clear();
    CurrentProfile.clear();
    Profiles.clear();
    mCarriedProfiles.clear();
    mCarriedFileNames.clear();
    ProfileCounter = FIRSTCOUNTER;

    FileSystem& storage = FileSystem::Impl();
    const std::string text = storage.load(false, LISTFILE);
    if (text.empty()) return false;
    pugi::xml_document doc;
    if (!common::xml::parse(doc, text, LISTFILE)) {
        storage.keepAside(LISTFILE, "is not well-formed");
        return false;
    }
    const pugi::xml_node root = doc.child("data");
    if (!root) return false;

    // Keeps the unreadable list aside, so that the next save doesn't replace the only copy of it,
    // and makes load fail with the cleared state.
    auto malformed = [&](const char* what) {
        storage.keepAside(LISTFILE, std::string("has a malformed number in ") + what);
        return false;
    };
    // A missing counter is accepted and starts from the first value; one that is present but not a
    // number refuses the whole list.
    int32_t counter = FIRSTCOUNTER;
    if (root.attribute("counter")) {
        const auto c = common::xml::attrInt(root, "counter");
        if (!c) return malformed("\"counter\"");
        counter = *c;
    }
    // The file is read into locals, and the members are assigned only after the loop, when nothing
    // can fail any more.
    std::vector<ProfileData> profiles;
    std::string carried;
    std::vector<std::string> carriedNames;
    for (const pugi::xml_node node : root.children("profile")) {
        // Counts the profiles accepted so far; one skipped for a bad or repeated file name takes
        // no place.
        if (static_cast<int>(profiles.size()) >= MAXPROFILES) {
            // Loading stops at the fourth profile, but the file may hold more (written by hand,
            // or by another copy of the game): they are carried through every save unchanged.
            std::ostringstream out;
            node.print(out, "", pugi::format_raw);
            // Every save writes ASCII with character references, and a name (of an element or
            // attribute) cannot take one: a profile with a name outside ASCII would make the
            // whole list unreadable after the next save. Never loaded, it is left out instead.
            const std::string written = common::xml::toAsciiReferences(out.str());
            pugi::xml_document check;
            if (!check.load_buffer(written.data(), written.size(), pugi::parse_default, pugi::encoding_utf8)) {
                common::logf("ProfileMgr: a profile beyond the %d kept has a name outside ASCII; it is left out",
                             MAXPROFILES);
                continue;
            }
            // The unescaped text is carried, not the escaped trial copy; escaping happens when the
            // whole document is written.
            carried += out.str();
            carriedNames.emplace_back(node.attribute("filename").value());
            continue;
        }
        ProfileData p;
        p.Name = node.attribute("name").value();
        p.FileName = node.attribute("filename").value();
        for (const pugi::xml_node param : node.children("param")) {
            if (!param.attribute("name")) continue;
            // emplace keeps the first of two params with the same name, whereas a repeated best
            // result for a level replaces the earlier one.
            p.Map.emplace(param.attribute("name").value(), param.attribute("value").value());
        }
        for (const pugi::xml_node best : node.children("bestresult")) {
            if (!best.attribute("level") || !best.attribute("results")) continue;
            const auto level = common::xml::attrInt(best, "level");
            const auto results = common::xml::attrInt(best, "results");
            if (!level || !results) {
                // One damaged score must not cost the player every profile: that board reads as
                // never played, and the next save writes the scores that could be read.
                common::logf("ProfileMgr: a best result of \"%s\" is not a number; it counts as none", p.Name.c_str());
                continue;
            }
            p.BestResults[*level] = *results;
        }
        if (!isPlainName(p.FileName)) {
            common::logf("ProfileMgr: skipped a profile whose file name is not a plain name");
            continue;
        }
        bool duplicate = false;
        // The file name identifies a profile in the selection, so it has to be unique; the first
        // profile with it is kept.
        for (const ProfileData& q : profiles) duplicate = duplicate || q.FileName == p.FileName;
        if (duplicate) {
            common::logf("ProfileMgr: skipped a second profile with the file name %s", p.FileName.c_str());
            continue;
        }
        profiles.push_back(std::move(p));
    }

    LocLanguage = root.attribute("language").value();
    ProfileCounter = counter;
    Profiles = std::move(profiles);
    mCarriedProfiles = std::move(carried);
    mCarriedFileNames = std::move(carriedNames);
    if (!mCarriedFileNames.empty())
        common::logf("ProfileMgr: the list holds %zu profiles beyond the %d kept; they are written back unchanged",
                     mCarriedFileNames.size(), MAXPROFILES);
    // While this names no listed profile, CurrentProfileData gives null: getters answer with
    // defaults and set does nothing.
    CurrentProfile = root.attribute("current").value();
    // A selection the list does not hold is kept, so that its saved game still opens; only a
    // name that could reach outside the data folder is dropped.
    if (!CurrentProfile.empty() && !findByFileName(CurrentProfile) && !isPlainName(CurrentProfile)) {
        common::logf("ProfileMgr: the selected profile's file name is not a plain name; none selected");
        CurrentProfile.clear();
    }
    return true;
}

// Builds the document anew from memory. The loaded profiles go before the carried ones, so the
// next load fills its places with the same profiles and carries the same rest.
bool ProfileMgr::save() {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("data");
    common::xml::setAttr(root, "language", LocLanguage);
    common::xml::setAttr(root, "counter", int64_t{ProfileCounter});
    common::xml::setAttr(root, "current", CurrentProfile);
    for (const ProfileData& p : Profiles) {
        pugi::xml_node node = root.append_child("profile");
        common::xml::setAttr(node, "name", p.Name);
        common::xml::setAttr(node, "filename", p.FileName);
        for (const auto& [key, value] : p.Map) {
            pugi::xml_node param = node.append_child("param");
            common::xml::setAttr(param, "name", key);
            common::xml::setAttr(param, "value", value);
        }
        for (const auto& [level, results] : p.BestResults) {
            pugi::xml_node best = node.append_child("bestresult");
            common::xml::setAttr(best, "level", int64_t{level});
            common::xml::setAttr(best, "results", int64_t{results});
        }
    }
    if (!mCarriedProfiles.empty() && !root.append_buffer(mCarriedProfiles.data(), mCarriedProfiles.size()))
        common::logf("ProfileMgr: the profiles beyond the %d kept could not be written back", MAXPROFILES);
    return FileSystem::Impl().save(LISTFILE, std::string_view(common::xml::toText(doc)));
}

// The returned pointer leads into the Profiles vector, so a later creation, removal or load can
// invalidate it. Null means an empty name, a full list or no free file name.
ProfileMgr::ProfileData* ProfileMgr::createProfile(const std::string& name) {
    if (name.empty() || getProfileCount() >= MAXPROFILES) return nullptr;
    // Read before the selection changes: the new profile takes over the settings of the player
    // selected until now, or the defaults when there is none.
    const int32_t sound = getInt("sound");
    const int32_t music = getInt("music");
    const bool fullscreen = getBool("fullscreen");
    const bool customcursor = getBool("customcursor");
    const bool autozoom = getBool("autozoom");

    // A counter whose saved game is still in the data folder (a removed profile's, or one
    // whose list was lost) is passed over, so a new player never inherits another's game.
    FileSystem& storage = FileSystem::Impl();
    std::string fileName;
    for (int step = 0;; ++step) {
        if (step == MAXCOUNTERSTEPS) {
            common::logf("ProfileMgr: no free profile file name found");
            return nullptr;
        }
        // Steps before use, so counter 7 gives 8 and the name "00008". At the largest int32 it
        // wraps instead of overflowing, and the checks below pass over names still in use.
        ProfileCounter = ProfileCounter == std::numeric_limits<int32_t>::max() ? FIRSTCOUNTER + 1 : ProfileCounter + 1;
        fileName = "0000" + std::to_string(ProfileCounter);
        const bool carried =
            std::find(mCarriedFileNames.begin(), mCarriedFileNames.end(), fileName) != mCarriedFileNames.end();
        // A name is free only if no loaded profile, no carried profile and no file in the data
        // folder has it.
        if (!findByFileName(fileName) && !carried && !storage.exists(false, fileName)) break;
    }
    ProfileData p;
    p.Name = name;
    p.FileName = fileName;
    Profiles.push_back(std::move(p));
    // Has to come before the set calls, which write to the selected profile; otherwise the
    // settings would go to the former player.
    CurrentProfile = fileName;
    set("sound", sound);
    set("music", music);
    set("fullscreen", fullscreen);
    set("customcursor", customcursor);
    set("autozoom", autozoom);
    save();
    return &Profiles.back();
}

// Removes only the list entry; the saved game is not deleted here. The last remaining profile
// becomes the selected one.
bool ProfileMgr::removeSelectedProfile() {
    if (CurrentProfile.empty()) return false;
    for (auto it = Profiles.begin(); it != Profiles.end(); ++it) {
        if (it->FileName != CurrentProfile) continue;
        Profiles.erase(it);
        CurrentProfile = Profiles.empty() ? std::string() : Profiles.back().FileName;
        save();
        // Leaves the loop at once, because erase has invalidated the iterator.
        return true;
    }
    return false;
}

// The file name stays as it was, so the saved game still belongs to the renamed profile.
bool ProfileMgr::renameSelectedProfile(const std::string& name) {
    ProfileData* p = CurrentProfileData();
    if (!p) return false;
    p->Name = name;
    return true;
}

// An index out of range clears the selection, and that is saved too.
ProfileMgr::ProfileData* ProfileMgr::selectProfile(int index) {
    ProfileData* p = getProfile(index);
    CurrentProfile = p ? p->FileName : std::string();
    save();
    return p;
}

ProfileMgr::ProfileData* ProfileMgr::getProfile(int index) {
    if (index < 0 || index >= getProfileCount()) return nullptr;
    return &Profiles[static_cast<size_t>(index)];
}

// Names are not kept unique, unlike file names; the first match in list order is returned.
ProfileMgr::ProfileData* ProfileMgr::getProfileByName(const std::string& name) {
    for (ProfileData& p : Profiles)
        if (p.Name == name) return &p;
    return nullptr;
}

// Finds the lowest free number: with Player1 and Player3 taken it gives "Player2". The loop ends
// because the list is finite. Names of carried profiles are not compared.
std::string ProfileMgr::getFreePlayerName() const {
    for (int n = 1;; ++n) {
        std::string candidate = "Player" + std::to_string(n);
        bool taken = false;
        for (const ProfileData& p : Profiles) taken = taken || p.Name == candidate;
        if (!taken) return candidate;
    }
}

// Text that is not a number counts as missing: a "sound" of "loud" reads as 85. getStr, in
// contrast, returns such text as stored.
int32_t ProfileMgr::getInt(const std::string& key) const {
    if (const ProfileData* p = CurrentProfileData()) {
        const auto it = p->Map.find(key);
        if (it != p->Map.end())
            if (const auto v = common::xml::toInt(it->second)) return *v;
    }
    return defaultValue(key).value_or(0);
}

std::string ProfileMgr::getStr(const std::string& key) const {
    if (const ProfileData* p = CurrentProfileData()) {
        const auto it = p->Map.find(key);
        if (it != p->Map.end()) return it->second;
    }
    const auto d = defaultValue(key);
    return d ? std::to_string(*d) : std::string();
}

void ProfileMgr::set(const std::string& key, const std::string& value) {
    if (ProfileData* p = CurrentProfileData()) p->Map[key] = value;
}

void ProfileMgr::set(const std::string& key, int32_t value) { set(key, std::to_string(value)); }

// The explicit std::string matters: a bare character pointer would convert to bool before
// std::string, and this overload would call itself without end.
void ProfileMgr::set(const std::string& key, bool value) { set(key, std::string(value ? "1" : "0")); }

// Each level packs sixteen results of 0 to 3 into one integer, two bits per slot. A stored 9
// (binary 1001) reads as 1 for layout 0 and 2 for layout 1. The unsigned cast keeps the shift free
// of the sign, since slot 15 holds the top bit.
int32_t ProfileMgr::getBestResult(int32_t level, int32_t layout) const {
    const ProfileData* p = CurrentProfileData();
    if (!p) return 0;
    const auto it = p->BestResults.find(level);
    if (it == p->BestResults.end()) return 0;
    return static_cast<int32_t>((static_cast<uint32_t>(it->second) >> (2 * slotOf(layout))) & 3u);
}

// Stores a result only when it beats the old one; an equal one returns false. The result has to
// lie within 0 to 3, as only its two low bits are kept.
bool ProfileMgr::addBestResult(int32_t level, int32_t layout, int32_t result) {
    ProfileData* p = CurrentProfileData();
    if (!p || getBestResult(level, layout) >= result) return false;
    const int shift = 2 * slotOf(layout);
    uint32_t packed = static_cast<uint32_t>(p->BestResults[level]);
    // The old bits are cleared first, since OR alone would merge 1 and 2 into 3. For layout 2 the
    // shift is 4: an old 1 there (16) is cleared, and a new 3 adds 48.
    packed &= ~(3u << shift);
    packed |= (static_cast<uint32_t>(result) & 3u) << shift;
    p->BestResults[level] = static_cast<int32_t>(packed);
    return true;
}

// Adds up the sixteen slots, so the total lies between 0 and 48; it is 0 for a level never played
// or without a selected profile.
int32_t ProfileMgr::getTotalBestResult(int32_t level) const {
    int32_t total = 0;
    for (int32_t slot = 0; slot < 16; ++slot) total += getBestResult(level, slot);
    return total;
}

std::string ProfileMgr::CurrentProfileName() const {
    const ProfileData* p = CurrentProfileData();
    return p ? p->Name : std::string();
}

ProfileMgr::ProfileData* ProfileMgr::CurrentProfileData() {
    // Reuses the const lookup. Casting const away is allowed here because this overload runs only
    // on a non-const manager.
    return const_cast<ProfileData*>(std::as_const(*this).CurrentProfileData());
}

const ProfileMgr::ProfileData* ProfileMgr::CurrentProfileData() const {
    if (CurrentProfile.empty()) return nullptr;
    // Looked up anew on each call instead of keeping a pointer, which would dangle once the vector
    // moves or loses its elements.
    return findByFileName(CurrentProfile);
}

const ProfileMgr::ProfileData* ProfileMgr::findByFileName(const std::string& fileName) const {
    for (const ProfileData& p : Profiles)
        if (p.FileName == fileName) return &p;
    return nullptr;
}

} // namespace core
