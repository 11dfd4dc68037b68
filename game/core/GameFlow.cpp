/*
 * Moves the player through the campaign as a state machine and ties it to the current profile's
 * saved game. startUp() loads the tables and profiles, then onProfileSelected() restores a save
 * through loadGame() or begins the first level. From there nextStep() walks the steps and layouts
 * of one level, and loadNextLevel() goes on to the following one. State and
 * Level.CurrentLayoutIndex together are the position in the game, so a change to one has to fit
 * the other.
 */
#include "game/core/GameFlow.h"

#include <algorithm>
#include <cctype>

#include "common/Log.h"
#include "common/Xml.h"
#include "game/core/LocaleText.h"
#include "game/services/Analytics.h"

namespace core {
namespace {

// Strips white space at both ends and upper-cases byte by byte, so " Zebra " becomes "ZEBRA". The
// casts to unsigned char are needed because isspace and toupper are undefined for negative char
// values.
std::string trimmedUpper(std::string_view text) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string out(text.substr(b, e - b));
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

void announce(const char* step) { common::logf("GameScript: start-up: %s", step); }

} // namespace

void GameFlow::startUp(std::unique_ptr<FileSystem> storage, std::string_view systemLanguage,
                       const std::function<void()>& keepAlive) {
    announce("storage");
    // Has to come first: the loading below goes through FileSystem::Impl(), which answers with the
    // NoneFileSystem until a storage is set.
    FileSystem::setImpl(std::move(storage));
    announce("analytics");
    services::Analytics::initAnalytics();
    announce("storage init");
    FileSystem::Impl().init();
    announce("campaign");
    GamePlay.load();
    announce("build settings");
    BuildSettings.load();
    announce("string tables");
    // Takes the build settings as input, so they must be loaded by now.
    Localization.load(BuildSettings);
    announce("profiles");
    ProfileMgr.load();
    announce("system language");
    // The language picked in the language window wins over the system's while its table is
    // loaded (a build that dropped it falls back to the system language).
    if (!ProfileMgr.LocLanguage.empty() && Localization.isLoaded(ProfileMgr.LocLanguage))
        Localization.selectLanguage(ProfileMgr.LocLanguage);
    else
        Localization.selectLanguage(languageFor(systemLanguage));
    announce("dialogs");
    DialogMgr.load();
    announce("keep alive");
    // Runs before the profile's game is opened, so GameScript already counts as initialized when
    // that game is loaded or saved. An empty function is skipped.
    if (keepAlive) keepAlive();
    announce("profile's game");
    onProfileSelected();
    IspyEnabled = false;
    announce("done");
}

std::string GameFlow::languageFor(std::string_view systemLanguage) {
    std::string code = LocaleText::normalized(systemLanguage);
    for (const char* known : {"fr", "de", "ru", "es"})
        if (code == known) return code;
    return "en";
}

// Without a current layout the answer is Mahjong too.
GameFlow::GameState GameFlow::firstState() const {
    const model::Layout* layout = Level.currentLayout();
    return layout && !layout->DialogBefore.empty() ? GameState::DialogBefore : GameState::Mahjong;
}

void GameFlow::onProfileSelected() {
    // A false answer can still have done work: loadGame() empties Level first, and it may have
    // read the achievements and set mAchievementsOf before giving up. That is how a profile with a
    // finished campaign keeps its achievements in the new game.
    if (!loadGame()) {
        common::Log::line("STARTING NEW GAME...");
        // A new game carries nothing over from another profile's game; the profile's own
        // achievements, read from its saved game, stay with it.
        if (mAchievementsOf != ProfileMgr.CurrentProfile) AchievementMgr.clear();
        mAchievementsOf = ProfileMgr.CurrentProfile;
        IspyData.reset();
        if (!GamePlay.Levels.empty()) {
            Level.loadFromFile(GamePlay.Levels.front().Name);
        } else {
            common::Log::line("GameScript: the campaign is empty; there is no level to play");
        }
        // Looks at the current layout, so it has to follow the loading of the level.
        State = firstState();
        if (!ProfileMgr.CurrentProfile.empty()) saveGame();
    }
    // A restored "dialogbefore" may meet a layout that has no such dialog; the game then opens on
    // the board instead of a dialog with nothing to show.
    if (State == GameState::DialogBefore && firstState() != GameState::DialogBefore) State = GameState::Mahjong;
}

void GameFlow::rejectSavedGame(std::string_view reason) const {
    FileSystem::Impl().keepAside(ProfileMgr.CurrentProfile, reason);
}

// Answers true only when a level with a current layout was restored. A missing file or a finished
// campaign simply gives false, while a damaged save also goes through rejectSavedGame(), so that
// the new game does not overwrite it.
bool GameFlow::loadGame() {
    common::Log::line("LOADING GAME...");
    Level.clear();
    const std::string& name = ProfileMgr.CurrentProfile;
    if (name.empty()) return false;
    const std::string text = FileSystem::Impl().load(false, name);
    // Empty text covers more than a missing file: GenericFileSystem also answers it for a file it
    // could not read, which it has tried to move aside itself. Nothing is rejected here for that
    // reason.
    if (text.empty()) {
        common::logf("ERROR file %s does not exist!", name.c_str());
        return false;
    }
    pugi::xml_document doc;
    if (!common::xml::parse(doc, text, "saved game " + name)) {
        rejectSavedGame("is not well-formed");
        return false;
    }
    const pugi::xml_node root = doc.child("game");
    if (!root) {
        rejectSavedGame("has no \"game\" element");
        return false;
    }
    const pugi::xml_node levelNode = root.child("level");
    if (!levelNode) {
        rejectSavedGame("has no \"level\" element");
        return false;
    }
    // Read before the level is checked, so the achievements survive a level that turns out to be
    // finished or unplayable.
    if (const pugi::xml_node a = root.child("achievements")) {
        AchievementMgr.loadFromXml(a);
        mAchievementsOf = name;
    }
    // A level without layouts is what the game saves once the campaign is over: the profile
    // goes on with a new game.
    if (!levelNode.child("layout")) {
        Level.clear();
        return false;
    }
    // The current layout must exist: a level with an index past its layouts, or one whose
    // layouts do not read, would leave the board scene nothing to play.
    if (!Level.loadFromXmlData(levelNode, "saved game " + name) || !Level.currentLayout()) {
        Level.clear();
        rejectSavedGame("holds a level that cannot be played");
        return false;
    }
    if (const pugi::xml_node ispy = root.child("ispydata")) {
        // Read into a local first, so a failed read cannot leave half-filled data in IspyData.
        model::IspyData data;
        if (data.loadFromXml(ispy)) {
            IspyData = std::move(data);
        } else {
            IspyData.reset();
        }
    }
    if (const pugi::xml_attribute state = root.attribute("state")) State = string2state(state.value());
    return true;
}

// Writes the same elements loadGame() reads; a name changed here must change there as well.
// "ispydata" appears only while IspyData holds a value.
bool GameFlow::saveGame() {
    common::Log::line("SAVING GAME...");
    if (ProfileMgr.CurrentProfile.empty()) {
        common::Log::line("GameScript: no profile is selected; the game is not saved");
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("game");
    common::xml::setAttr(root, "state", state2string(State));
    pugi::xml_node levelNode = root.append_child("level");
    Level.saveToXml(levelNode);
    pugi::xml_node achievements = root.append_child("achievements");
    AchievementMgr.saveToXml(achievements);
    if (IspyData) {
        pugi::xml_node ispy = root.append_child("ispydata");
        IspyData->saveToXml(ispy);
    }
    return FileSystem::Impl().save(ProfileMgr.CurrentProfile, common::xml::toText(doc));
}

// "from" is the step being left. It runs ahead of State while steps with nothing to show are
// passed over. Take two layouts without dialogs, IspyEnabled off and State at Mahjong on layout 0:
// the walk passes DialogAfter and Ispy, raises the index to 1, passes DialogBefore and stops at
// Mahjong if that board has two tiles. The next call finds index 1 equal to last and answers
// Finished.
GameFlow::GameState GameFlow::nextStep() {
    enum class From { Mahjong, DialogAfter, Ispy, DialogBefore };
    From from;
    switch (State) {
    case GameState::Mahjong: from = From::Mahjong; break;
    case GameState::DialogAfter: from = From::DialogAfter; break;
    case GameState::Ispy: from = From::Ispy; break;
    case GameState::DialogBefore: from = From::DialogBefore; break;
    default: return State; // Finished stays
    }
    // Every pass either stops or moves to a later step of the same layout or on to the next
    // layout, so the walk ends after at most four passes per remaining layout.
    for (;;) {
        // Fetched anew on each pass, because the Ispy case moves the index.
        const model::Layout* layout = Level.currentLayout();
        switch (from) {
        case From::Mahjong:
            if (layout && !layout->DialogAfter.empty()) {
                State = GameState::DialogAfter;
                return State;
            }
            from = From::DialogAfter;
            break;
        case From::DialogAfter:
            if (layout && !layout->Ispy.empty() && IspyEnabled) {
                State = GameState::Ispy;
                return State;
            }
            from = From::Ispy;
            break;
        case From::Ispy: {
            // The cast comes before the subtraction: a level without layouts gives -1 here, where
            // an unsigned size would wrap to a huge number. Any index from -1 up then counts as
            // the end.
            const int32_t last = static_cast<int32_t>(Level.Layouts.size()) - 1;
            if (Level.CurrentLayoutIndex >= last) {
                State = GameState::Finished;
                return State;
            }
            ++Level.CurrentLayoutIndex;
            const model::Layout* next = Level.currentLayout();
            if (next && !next->DialogBefore.empty()) {
                State = GameState::DialogBefore;
                return State;
            }
            from = From::DialogBefore;
            break;
        }
        case From::DialogBefore:
            // Set before the board is checked, but a skipped board does not keep it: the pass that
            // ends the walk sets State again.
            State = GameState::Mahjong;
            if (layout && layout->Tiles.size() >= 2) return State;
            from = From::Mahjong; // an empty board is passed over
            break;
        }
    }
}

// Changes the level and State in memory only; the "maxlevel" record stays as it is and nothing is
// saved here.
bool GameFlow::selectLevel(int32_t levelIndex) {
    if (levelIndex < 0 || levelIndex >= static_cast<int32_t>(GamePlay.Levels.size())) {
        common::logf("GameScript: there is no level %d in the campaign", levelIndex);
        return false;
    }
    Level.loadFromFile(GamePlay.Levels[static_cast<size_t>(levelIndex)].Name);
    State = firstState();
    return true;
}

bool GameFlow::loadNextLevel() {
    IspyData.reset();
    const int32_t index = GamePlay.getLevelIndex(Level.LevelName);
    const int32_t next = index + 1;
    // The test for a negative index matters: -1 would make next 0 and lead back to the first
    // level. With three levels, index 1 loads level 2, while index 2 gives next 3, which is out of
    // range and ends the campaign.
    if (index >= 0 && next < static_cast<int32_t>(GamePlay.Levels.size())) {
        Level.loadFromFile(GamePlay.Levels[static_cast<size_t>(next)].Name);
        // The record only rises, so replaying an early level does not lower it.
        if (ProfileMgr.getInt("maxlevel") < next) ProfileMgr.set("maxlevel", next);
        State = firstState();
        ProfileMgr.save();
        return false;
    }
    Level.clear();
    return true;
}

bool GameFlow::HardMode() const { return ProfileMgr.getInt("hardmode") != 0; }

// Sets the profile value without saving the profile.
void GameFlow::setHardMode(bool hard) { ProfileMgr.set("hardmode", hard ? int32_t{1} : int32_t{0}); }

bool GameFlow::IsStarted() const {
    // Tested first because -1 also differs from 0 and would count as started below.
    if (Level.CurrentLayoutIndex == -1) return false;
    const std::string firstName = GamePlay.Levels.empty() ? std::string() : GamePlay.Levels.front().Name;
    // An untouched game is the first level at layout 0, in DialogBefore, with "maxlevel" not above
    // 0; one difference is enough to count as started.
    return Level.LevelName != firstName || Level.CurrentLayoutIndex != 0 || State != GameState::DialogBefore ||
           ProfileMgr.getInt("maxlevel") > 0;
}

bool GameFlow::IsCompleted() const { return ProfileMgr.getInt("completed") != 0; }

bool GameFlow::Cheater() const {
    const std::string testName = trimmedUpper(BuildSettings.TestProfileName);
    // The check for an empty test name keeps a profile with an empty name from matching it.
    return !testName.empty() && trimmedUpper(ProfileMgr.CurrentProfileName()) == testName;
}

// These words go into saved games, so changing one makes string2state() read older saves as
// Finished.
std::string GameFlow::state2string(GameState state) {
    switch (state) {
    case GameState::DialogBefore: return "dialogbefore";
    case GameState::Mahjong: return "mahjong";
    case GameState::DialogAfter: return "dialogafter";
    case GameState::Ispy: return "ispy";
    default: return "finished";
    }
}

// The comparison is exact, including case. Unknown text becomes Finished, a state nextStep() does
// not leave.
GameFlow::GameState GameFlow::string2state(std::string_view text) {
    if (text == "dialogbefore") return GameState::DialogBefore;
    if (text == "mahjong") return GameState::Mahjong;
    if (text == "dialogafter") return GameState::DialogAfter;
    if (text == "ispy") return GameState::Ispy;
    return GameState::Finished;
}

} // namespace core
