// The title screen through its scene file, in both builds: the phone build that makes its
// player's profile and goes on by itself, and the build that names its players and slides
// its buttons in; continuing to the map, a fresh game's greeting and the intro, the labels,
// and the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/NameRequestWindow.h"
#include "game/ui/OptionsWindow.h"
#include "game/ui/SimpleButtonScript.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using engine::DeviceKind;
using State = ui::MainMenuUI::WindowState;

class MainMenuScreen : public screentest::ScreenTest {
protected:
    ui::MainMenuUI* menu() { return get<ui::MainMenuUI>("camera"); }
    engine::Vec2 anchored(const std::string& path) { return get<engine::RectTransform>(path)->anchoredPosition; }
    // A new game goes on to the intro, or to its first board while there is no intro scene.
    std::string freshGameScene() {
        return h->engine().resources().exists(engine::ResourceKind::Object, "scenes/intro") ? "intro" : "mahjong";
    }
    bool active(const std::string& path) {
        engine::GameObject* o = h->find(path);
        return o && o->activeInHierarchy();
    }
    void press(engine::Key key) {
        h->keyDown(key);
        h->runFrames(1);
        h->keyUp(key);
        h->runFrames(1);
    }
    static constexpr const char* BUTTONS = "Canvas/safe_area/buttons";
    static constexpr const char* QUIT = "Canvas/safe_area/quitbk";
    static constexpr const char* TITLE = "Canvas/safe_area/profile_title_button";
};

TEST_F(MainMenuScreen, ThePhoneBuildMakesItsPlayerAndGoesOnByItselfToTheGreetingAndTheIntro) {
    start({.scene = "mainmenu", .device = DeviceKind::Desktop});
    ui::MainMenuUI* m = menu();
    // One profile, named after the platform's nickname, with its new game saved.
    ASSERT_EQ(game->ProfileMgr.getProfileCount(), 1);
    EXPECT_EQ(game->ProfileMgr.CurrentProfileName(), "Player");
    EXPECT_EQ(get<engine::Text>(std::string(TITLE) + "/text")->text, "Player");
    // No language button; buttons, quit block and name stay where they hide, off the screen.
    EXPECT_EQ(h->find("Canvas/safe_area/language_button"), nullptr);
    h->runFor(1);
    EXPECT_EQ(anchored(BUTTONS).y, m->ButtonsInitPosition.y + m->ButtonsHideShift.y);
    EXPECT_EQ(anchored(QUIT).x, m->QuitBkInitPosition.x + 180);
    EXPECT_EQ(anchored(TITLE).x, m->ProfileTitleButtonInitPosition.x - 800);
    EXPECT_EQ(get<audio::MusicScript>("music")->CurrentGroup, "menu");
    EXPECT_FALSE(active("Canvas/safe_area/dialog/dialog_text"));

    // Two seconds in the greeting begins: the title goes, the line and the prompt come.
    h->runFor(1.1f);
    EXPECT_TRUE(common::Log::contains("SAVING GAME..."));
    h->runFor(1.2f);
    EXPECT_TRUE(active("Canvas/safe_area/dialog/dialog_text"));
    EXPECT_EQ(get<engine::Text>("Canvas/safe_area/dialog/dialog_text/line")->text,
              game->Localization.getString("helloline"));
    EXPECT_TRUE(get<engine::Image>("Canvas/safe_area/click_to_continue")->enabled());
    EXPECT_GT(anchored("Canvas/safe_area/logo").y, m->LogoInitPosition.y + 700);
    // It waits for the player; a tap fades to black over a second and the intro follows.
    h->runFor(2);
    EXPECT_FALSE(wentOnTo(freshGameScene()));
    // Nothing on the still greeting is due before the player's tap (the music's next change
    // lies further off than the window's longest sleep), so the loop sleeps.
    EXPECT_GT(h->world().secondsUntilDue(), 1.0);
    h->tap({960, 540});
    h->runFrames(2);
    EXPECT_TRUE(m->Leaving());
    EXPECT_FALSE(get<engine::Image>("Canvas/safe_area/click_to_continue")->enabled());
    h->runFor(0.5f);
    EXPECT_FALSE(wentOnTo(freshGameScene()));
    EXPECT_TRUE(h->runUntil([&] { return wentOnTo(freshGameScene()); }, 0.7f));
    if (freshGameScene() == "mahjong") {
        EXPECT_TRUE(
            common::Log::contains("MainMenuUI: there is no intro scene yet; the new game begins on its first board"));
    }
}

// The measurement of the start times the first frame that draws the title, and the buttons in
// the build that has them: marked once, when they have come onto the screen (the title fades in
// from the scene's first frame; the buttons slide in after it).
TEST_F(MainMenuScreen, TheFirstFrameShowingTheTitleAndButtonsIsMarkedOnce) {
    const auto marks = [] {
        std::vector<std::string> found;
        for (const std::string& line : common::Log::captured())
            if (line.starts_with("Frame shown: ")) found.push_back(line);
        return found;
    };
    struct Case {
        bool mobile;
        const char* mark;
        bool atFirstFrame;
    };
    for (const Case& c : {Case{true, "Frame shown: main menu title (", true},
                          Case{false, "Frame shown: main menu title and buttons (", false}}) {
        start({.scene = "mainmenu", .device = DeviceKind::Desktop, .mobile = c.mobile, .profile = ""});
        EXPECT_EQ(marks().size(), c.atFirstFrame ? 1u : 0u) << "mobile " << c.mobile;
        int frames = 0;
        while (marks().empty() && frames < 120) h->runFrames(1), ++frames;
        ASSERT_EQ(marks().size(), 1u) << "mobile " << c.mobile;
        EXPECT_TRUE(marks()[0].starts_with(c.mark)) << marks()[0];
        EXPECT_GT(get<engine::Image>("Canvas/safe_area/logo")->color.a, 0.0f);
        EXPECT_LT(get<engine::RectTransform>("Canvas/safe_area/logo")->screenRect().y, 1080.0f);
        if (!c.mobile) {
            const engine::Rect buttons = get<engine::RectTransform>(BUTTONS)->screenRect();
            EXPECT_GT(buttons.x + buttons.width, 0.0f) << "the buttons have come onto the screen";
            EXPECT_GT(frames, 0);
        }
        EXPECT_LT(frames, 30) << "within half a second of the start";
        h->runFor(1);
        EXPECT_EQ(marks().size(), 1u);
    }
}

TEST_F(MainMenuScreen, AGameOnItsWayContinuesOnTheMap) {
    for (bool mobile : {true, false}) {
        SCOPED_TRACE(mobile);
        start({.scene = "mainmenu",
               .device = DeviceKind::Desktop,
               .mobile = mobile,
               .profile = "<param name=\"maxlevel\" value=\"2\"/>"});
        EXPECT_EQ(menu()->NewGameButton->Text->text, game->Localization.getString("main_menu.continue"));
        if (mobile) {
            // By itself after two seconds, without a greeting.
            EXPECT_TRUE(h->runUntil([&] { return scene() == "map"; }, 2.8f));
            EXPECT_FALSE(common::Log::contains("World: scene 'intro'"));
        } else {
            h->runFor(1);
            EXPECT_EQ(scene(), "mainmenu") << "the other build waits for the player";
            h->click(centreOf(std::string(BUTTONS) + "/newgame_button/button"));
            EXPECT_TRUE(h->runUntil([&] { return scene() == "map"; }, 0.8f));
        }
    }
}

TEST_F(MainMenuScreen, TheOtherBuildSlidesItsButtonsInOffersTheLanguageAndLetsPlayersChoose) {
    start({.scene = "mainmenu",
           .device = DeviceKind::Desktop,
           .mobile = false,
           .language = "de",
           .profile = "<param name=\"sound\" value=\"50\"/>"});
    ui::MainMenuUI* m = menu();
    EXPECT_TRUE(core::FileSystem::Impl().UserSelectionAvailable());
    // The language button shows the current language's flag.
    ASSERT_NE(h->find("Canvas/safe_area/language_button"), nullptr);
    EXPECT_EQ(get<engine::Image>("Canvas/safe_area/language_button")->picture, "gfx/ui/flag_de");
    EXPECT_EQ(m->SelectProfileButton->Text->text, game->Localization.getString("main_menu.select_profile"));
    EXPECT_EQ(m->NewGameButton->Text->text, game->Localization.getString("main_menu.new_game"));
    EXPECT_FALSE(m->QuitButton->Button->isInteractable()) << "hidden when the scene starts";
    // Everything slides in within a third of a second.
    EXPECT_LT(anchored(BUTTONS).y, m->ButtonsInitPosition.y);
    h->runFor(0.4f);
    EXPECT_EQ(anchored(BUTTONS).y, m->ButtonsInitPosition.y);
    EXPECT_EQ(anchored(QUIT).x, m->QuitBkInitPosition.x);
    EXPECT_EQ(anchored(TITLE).x, m->ProfileTitleButtonInitPosition.x);
    EXPECT_TRUE(m->LanguageButton->isInteractable());
    // Nothing goes on by itself.
    h->runFor(3);
    EXPECT_EQ(scene(), "mainmenu");
    EXPECT_FALSE(m->Leaving());

    // The options window: the common options on a desktop; the buttons leave while it is open
    // and come back when a click beside it closes it.
    h->click(centreOf(std::string(BUTTONS) + "/options_button/button"));
    h->runFrames(2);
    EXPECT_EQ(m->State(), State::Options);
    auto options = std::dynamic_pointer_cast<ui::OptionsWindow>(m->CurrentWindow());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->Mode(), ui::OptionsWindow::DialogMode::CommonOptions);
    h->runFor(0.4f);
    EXPECT_EQ(anchored(BUTTONS).y, m->ButtonsInitPosition.y + m->ButtonsHideShift.y);
    h->click({960, 1050});
    h->runFrames(2);
    EXPECT_EQ(m->State(), State::None);
    EXPECT_EQ(m->CurrentWindow(), nullptr);
    h->runFor(0.4f);
    EXPECT_EQ(anchored(BUTTONS).y, m->ButtonsInitPosition.y);
}

TEST_F(MainMenuScreen, AFreshInstallationOfTheOtherBuildAsksForANameBeforeTheButtonsCome) {
    start({.scene = "mainmenu", .device = DeviceKind::Desktop, .mobile = false});
    ui::MainMenuUI* m = menu();
    EXPECT_EQ(game->ProfileMgr.getProfileCount(), 0);
    h->runFor(0.05f);
    EXPECT_EQ(m->CurrentWindow(), nullptr) << "a tenth of a second after the start";
    h->runFor(0.1f);
    auto window = std::dynamic_pointer_cast<ui::NameRequestWindow>(m->CurrentWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(m->State(), State::NameRequest);
    EXPECT_EQ(window->InitialPlayerName, "Player1");
    EXPECT_TRUE(window->SingleNameMode);
    // A click beside it does nothing, and the buttons wait where they hide.
    h->runFor(0.5f);
    h->click({960, 40});
    h->runFrames(3);
    EXPECT_EQ(m->CurrentWindow(), window);
    EXPECT_EQ(anchored(BUTTONS).y, m->ButtonsInitPosition.y + m->ButtonsHideShift.y);
    // The accepted name makes the profile; then the buttons come.
    window->NameInput->setText("Ann");
    h->click(centreOf("Canvas/dialog_namerequest/ok_button/button"));
    h->runFrames(2);
    EXPECT_EQ(m->CurrentWindow(), nullptr);
    ASSERT_EQ(game->ProfileMgr.getProfileCount(), 1);
    EXPECT_EQ(game->ProfileMgr.CurrentProfileName(), "Ann");
    EXPECT_EQ(get<engine::Text>(std::string(TITLE) + "/text")->text, "Ann");
    h->runFor(0.4f);
    EXPECT_EQ(anchored(BUTTONS).y, m->ButtonsInitPosition.y);

    // The profile button renames the player through the same window.
    h->click(centreOf(std::string(BUTTONS) + "/profile_button/button"));
    h->runFrames(2);
    window = std::dynamic_pointer_cast<ui::NameRequestWindow>(m->CurrentWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->InitialPlayerName, "Ann");
    window->NameInput->setText("Anna");
    h->click(centreOf("Canvas/dialog_namerequest/ok_button/button"));
    h->runFrames(2);
    EXPECT_EQ(game->ProfileMgr.getProfileCount(), 1);
    EXPECT_EQ(game->ProfileMgr.CurrentProfileName(), "Anna");
    EXPECT_EQ(get<engine::Text>(std::string(TITLE) + "/text")->text, "Anna");
}

TEST_F(MainMenuScreen, AFreshGameOfTheOtherBuildChoosesItsDifficultyAndIsGreeted) {
    start({.scene = "mainmenu",
           .device = DeviceKind::Desktop,
           .mobile = false,
           .profile = "<param name=\"sound\" value=\"50\"/>"});
    ui::MainMenuUI* m = menu();
    h->runFor(0.5f);
    // Closed by a click beside it, the difficulty window brings the buttons back and starts nothing.
    h->click(centreOf(std::string(BUTTONS) + "/newgame_button/button"));
    h->runFrames(2);
    EXPECT_EQ(m->State(), State::RichDifficulty);
    h->runFor(0.5f);
    h->click({960, 40});
    h->runFrames(2);
    EXPECT_EQ(m->CurrentWindow(), nullptr);
    h->runFor(0.5f);
    EXPECT_EQ(anchored(BUTTONS).y, m->ButtonsInitPosition.y);
    EXPECT_FALSE(active("Canvas/safe_area/dialog/dialog_text"));
    // Confirmed with the hard choice: stored, and the greeting begins.
    h->click(centreOf(std::string(BUTTONS) + "/newgame_button/button"));
    h->runFor(0.5f);
    h->click(centreOf("Canvas/dialog_richdifficulty/hard_toggle"));
    h->runFrames(2);
    h->click(centreOf("Canvas/dialog_richdifficulty/close_button/button"));
    h->runFrames(2);
    EXPECT_TRUE(game->HardMode());
    EXPECT_TRUE(common::Log::contains("Starting hard mode game"));
    h->runFor(1.6f);
    EXPECT_TRUE(active("Canvas/safe_area/dialog/dialog_text"));
    EXPECT_EQ(get<engine::Animator>("Canvas/safe_area/dialog/obj")->currentState(), "here");
    EXPECT_LT(anchored(BUTTONS).y, m->ButtonsInitPosition.y) << "the buttons stay away";
    h->click({960, 540});
    EXPECT_TRUE(h->runUntil([&] { return wentOnTo(freshGameScene()); }, 1.2f));
}

TEST_F(MainMenuScreen, TheKeyboardMovesBetweenTheButtonsAndPressesThem) {
    // The keyboard, and a game controller's d-pad, A and B, which mean the same everywhere.
    struct Keys {
        const char* name;
        engine::Key up, down, enter, escape;
    };
    using K = engine::Key;
    for (const Keys& k : {Keys{"keyboard", K::Up, K::Down, K::Enter, K::Escape},
                          Keys{"gamepad", K::GamepadUp, K::GamepadDown, K::GamepadA, K::GamepadB}}) {
        SCOPED_TRACE(k.name);
        start({.scene = "mainmenu",
               .device = DeviceKind::Desktop,
               .mobile = false,
               .profile = "<param name=\"maxlevel\" value=\"2\"/>"});
        h->runFor(0.5f);
        ui::MainMenuUI* m = menu();
        ASSERT_EQ(m->keyboardButtons().size(), 3u);
        press(k.down);
        EXPECT_EQ(m->KeyboardIndex(), 0);
        press(k.down);
        press(k.down);
        EXPECT_EQ(m->KeyboardIndex(), 2);
        EXPECT_TRUE(m->OptionsButton->Animation->getBool("over"));
        press(k.down);
        EXPECT_EQ(m->KeyboardIndex(), 2) << "the last button stays";
        press(k.enter);
        EXPECT_EQ(m->State(), State::Options);
        press(k.escape);
        EXPECT_EQ(m->CurrentWindow(), nullptr) << "Esc closes the window first";
        h->runFor(0.4f);
        press(k.escape);
        EXPECT_EQ(m->State(), State::AlertQuit) << "and asks before quitting after";
        press(k.escape);
        EXPECT_EQ(m->CurrentWindow(), nullptr);
        h->runFor(0.4f);
        press(k.up);
        press(k.up);
        EXPECT_EQ(m->KeyboardIndex(), 0);
        press(k.enter);
        EXPECT_TRUE(h->runUntil([&] { return scene() == "map"; }, 0.8f)) << "continue";

        // A fresh game's greeting goes on with Enter (or A) as with a tap.
        start({.scene = "mainmenu",
               .device = DeviceKind::Desktop,
               .mobile = false,
               .profile = "<param name=\"sound\" value=\"50\"/>"});
        h->runFor(0.5f);
        menu()->newGame();
        h->runFor(2);
        ASSERT_TRUE(active("Canvas/safe_area/dialog/dialog_text"));
        press(k.enter);
        EXPECT_TRUE(menu()->Leaving());
    }
}

} // namespace
