#pragma once
// The game being played and the flow from step to step: the content tables and player data
// the root owns for the whole run, the level with the step of its current layout, the saved
// game of the current profile and the start-up order. Knows nothing of scenes, so the whole
// flow runs in tests on the model and the player data alone; GameScript puts it on the
// scene object "game".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/AchievementMgr.h"
#include "game/core/BuildSettings.h"
#include "game/core/FileSystem.h"
#include "game/core/Localization.h"
#include "game/core/ProfileMgr.h"
#include "game/model/DialogMgr.h"
#include "game/model/GamePlay.h"
#include "game/model/IspyData.h"
#include "game/model/Level.h"
#include "game/services/PlayContext.h"

namespace core {

class GameFlow : public services::PlayContext {
public:
    enum class GameState : int32_t {
        DialogBefore = 0,
        Mahjong = 1,
        DialogAfter = 2,
        Ispy = 3,
        Finished = 4,
    };

    model::GamePlay GamePlay;
    core::BuildSettings BuildSettings;
    core::Localization Localization;
    model::Level Level;
    core::AchievementMgr AchievementMgr;
    core::ProfileMgr ProfileMgr;
    model::DialogMgr DialogMgr;
    GameState State = GameState::DialogBefore;
    // Set by the board scene before each save while a hidden-object scene runs; restored with
    // the saved game.
    std::optional<model::IspyData> IspyData;
    // Hidden-object steps are played only while this is on; start-up turns it off.
    bool IspyEnabled = true;

    // The start-up order: the storage becomes active, analytics, storage init, campaign, build
    // settings, string tables, profiles, the system language, dialogs, keepAlive, the
    // profile's game, hidden-object steps off. Each step is announced in the log.
    void startUp(std::unique_ptr<FileSystem> storage, std::string_view systemLanguage,
                 const std::function<void()>& keepAlive);
    // The language code the game uses for a system language: "fr", "de", "ru", "es", else "en".
    static std::string languageFor(std::string_view systemLanguage);

    // Opens the current profile's saved game, or starts (and saves) a new one.
    void onProfileSelected();
    bool loadGame();
    bool saveGame();

    GameState nextStep();
    // False (and a log line) for an index outside the campaign; the level is left alone then.
    bool selectLevel(int32_t levelIndex);
    // True when the campaign is finished (there is no level after the current one).
    bool loadNextLevel();

    bool HardMode() const;
    void setHardMode(bool hard);
    bool IsStarted() const;
    bool IsCompleted() const;
    bool Cheater() const;

    static std::string state2string(GameState state);
    static GameState string2state(std::string_view text);

    // services::PlayContext
    std::string currentLevelName() const override { return Level.LevelName; }
    int32_t currentLayoutIndex() const override { return Level.CurrentLayoutIndex; }
    bool isHardMode() const override { return HardMode(); }

private:
    // DialogBefore when the current layout has a dialog before it, else Mahjong.
    GameState firstState() const;
    // A saved game that cannot be read is moved aside before the new game overwrites it.
    void rejectSavedGame(std::string_view reason) const;

    // The profile (file name) whose achievements AchievementMgr holds; "" for none.
    std::string mAchievementsOf;
};

} // namespace core
