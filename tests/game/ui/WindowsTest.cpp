// The settings, profile, name, language, difficulty and question windows on the gallery
// scene, opened through its window host and driven by clicks and keys as a player would.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/Log.h"
#include "engine/present/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/FileSystem.h"
#include "game/ui/AlertQuitWindow.h"
#include "game/ui/AlertRemoveProfile.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/LanguageWindow.h"
#include "game/ui/NameRequestWindow.h"
#include "game/ui/OptionsWindow.h"
#include "game/ui/ProfileSelectWindow.h"
#include "game/ui/RichDifficultyWindow.h"
#include "game/ui/SimpleButtonScript.h"
#include "tests/game/ui/GalleryFixture.h"

namespace {

using engine::Key;

// Fixture for the tests below, with helpers that look objects up by their canvas path at each
// call, since a window opened later puts new objects under the same path. The class sits in the
// unnamed namespace, which is still visible to the last test of the file, written after that
// namespace ends.
class Windows : public gallerytest::GalleryTest {
protected:
    // What the name window shows in its error line, or "" while the line is off.
    std::string errorShown(const char* panel = "Canvas/dialog_namerequest/error") {
        // A missing object and a switched-off line both come back as "", so text left over in a
        // disabled line does not count as an error. A mistyped path would look the same as no
        // error, too.
        const auto* t = get<engine::Text>(panel);
        return t && t->enabled() ? t->text : std::string();
    }
    // Expected messages go through the localization, so the tests compare with the wording of the
    // current language and not with a fixed string.
    std::string text(const char* key) { return game->Localization.getString(key); }
    // Typed into the focused name field and ended with Enter.
    void typeName(const std::string& typed) {
        // The characters are sent as input and not written into this component, so they arrive
        // only if the window has focused its field. Clearing the field first makes the typed name
        // replace any name offered there. The ASSERT leaves only this helper when the field is
        // missing; the calling test goes on.
        auto* input = get<engine::InputField>("Canvas/dialog_namerequest/InputField");
        ASSERT_NE(input, nullptr);
        input->setText("");
        h->text(typed);
        h->runFrames(1);
        press(Key::Enter);
    }
    // The profile list as a new start reads it back from the data folder.
    std::vector<std::string> namesReadBack() {
        // A second manager that loads for itself sees just what was saved, so a change that stayed
        // in the memory of game->ProfileMgr shows up as a difference. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        core::ProfileMgr again;
        EXPECT_TRUE(again.load());
        std::vector<std::string> names;
        for (const auto& p : again.Profiles) names.push_back(p.Name);
        return names;
    }
};

// One typed name and what the window makes of it. A name can end in three ways: accepted at once
// (closed), refused with an error, or cleaned and given back without an error, which takes a
// second Enter (closesOnSecondEnter).
struct NameCase {
    const char* what;
    std::string typed;
    bool singleNameMode;
    // After the first Enter: the field's text, the error key ("" none), whether it closed.
    std::string field;
    // A localization key, not the message itself.
    const char* error;
    bool closed;
    // A second Enter then closes with the field's text.
    bool closesOnSecondEnter;
};

// Bob is the one stored profile the cases can collide with. An accepted name is only handed back
// in NameText and not turned into a profile here, so "bob" in one case cannot disturb a later one.
TEST_F(Windows, NameRulesTrimCleanRefuseAndAccept) {
    ASSERT_NE(game->ProfileMgr.createProfile("Bob"), nullptr);
    const std::string tenThousand(10000, 'x');
    const std::vector<NameCase> cases = {
        {"spaces at both ends", "  Anna  ", false, "Anna", "", false, true},
        {"empty", "", false, "", "error_name.empty", false, false},
        {"only spaces", "    ", false, "", "error_name.empty", false, false},
        {"taken", "Bob", false, "Bob", "error_name.exist", false, false},
        {"taken in single-name mode", "Bob", true, "Bob", "", true, false},
        {"taken but for case: a name of its own", "bob", false, "bob", "", true, false},
        {"taken but for an end space", "Bob ", false, "Bob", "error_name.exist", false, false},
        {"ten thousand characters: the field keeps sixteen", tenThousand, false, std::string(16, 'x'), "", true, false},
        {"Cyrillic and accents", "Лукерья Zoë", false, "Лукерья Zoë", "", true, false},
        {"an emoji the name font draws", "Ann\xF0\x9F\x98\x80", false, "Ann\xF0\x9F\x98\x80", "", true, false},
        {"letters the name font lacks", "\xE6\xBC\xA2\xE5\xAD\x97", false, "\xE6\xBC\xA2\xE5\xAD\x97",
         "error_name.letters", false, false},
        {"right to left", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", false, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
         "error_name.letters", false, false},
        {"a direction mark and a zero-width space", "\xE2\x80\x8FZoe\xE2\x80\x8B", false, "Zoe", "", false, true},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = host().open<ui::NameRequestWindow>({}, std::string(), c.singleNameMode);
        // Made anew for each case and captured by reference. The window is hidden, by itself or by
        // the hide below, before they go out of scope, so the handler does not write to dead
        // variables.
        bool closed = false, success = false;
        w->OnHide.add([&](bool ok) { closed = true, success = ok; });
        h->runFrames(2);
        typeName(c.typed);
        // Looked up again after Enter. It may be null once the window has closed, so it is
        // required only in the cases that stay open.
        const auto* input = get<engine::InputField>("Canvas/dialog_namerequest/InputField");
        if (!c.closed) {
            ASSERT_NE(input, nullptr);
            EXPECT_EQ(input->text, c.field);
        }
        // The first character tells whether a key is given: "" expects an empty line and is never
        // passed to the localization.
        EXPECT_EQ(errorShown(), *c.error ? text(c.error) : std::string());
        EXPECT_EQ(w->ErrorEnabled, *c.error != 0);
        EXPECT_EQ(closed, c.closed);
        // Cleaning that changes the text holds the window open without an error: "  Anna  "
        // becomes "Anna" on the first Enter and is accepted on the second. "Bob " is trimmed as
        // well, but the result is taken, so it is refused on the first Enter.
        if (c.closesOnSecondEnter) {
            EXPECT_TRUE(input && input->isFocused()) << "the cleaned name is given back to edit";
            press(Key::Enter);
            EXPECT_TRUE(closed);
        }
        // Reached by both ways of closing, with the first or the second Enter. NameText must then
        // be the cleaned name, not what was typed.
        if (closed) {
            EXPECT_TRUE(success);
            EXPECT_EQ(w->NameText, c.field);
        } else {
            w->hide(false);
        }
        // Gives the hidden window time to go before the next case opens one under the same canvas
        // path.
        h->runFor(0.5f);
    }
}

// Follows a name from the keyboard to the data folder and back: cleaned by the window, stored by
// createProfile, loaded by a fresh manager. The markup characters and quotes must survive storage,
// while the tab and the line break are dropped, so "x\ty\nz" is stored as "xyz".
TEST_F(Windows, AcceptedNamesAreReadBackFromTheProfileList) {
    for (const std::string typed : {"  Zoë  ", "Лукерья", "x\ty\nz", "A&B <C> \"D\""}) {
        auto w = host().open<ui::NameRequestWindow>({}, std::string(), false);
        h->runFrames(2);
        typeName(typed);
        // A name changed by cleaning needs a second Enter, an untouched one such as "Лукерья" has
        // closed already. Asking the window covers both.
        if (!w->Closed()) press(Key::Enter);
        ASSERT_TRUE(w->Closed()) << typed;
        ASSERT_NE(game->ProfileMgr.createProfile(w->NameText), nullptr);
        h->runFor(0.5f);
    }
    EXPECT_EQ(namesReadBack(), (std::vector<std::string>{"Zoë", "Лукерья", "xyz", "A&B <C> \"D\""}));
}

// Goes through one session from an empty list, each step building on the one before: create two
// players, cancel a third, pick the first, refuse and then confirm its removal. The waits of half
// a second let windows finish opening or closing before the next click.
TEST_F(Windows, ProfilesAreCreatedSelectedAndRemovedThroughTheirSubWindows) {
    auto w = host().open<ui::ProfileSelectWindow>({});
    h->runFor(0.5f);
    for (int k = 1; k <= 4; ++k)
        EXPECT_FALSE(get<ui::SimpleButtonScript>("Canvas/dialog_profileselect/profile_button_" + std::to_string(k))
                         ->Button->interactable);
    // Ok does nothing without a named profile.
    clickButton("Canvas/dialog_profileselect/ok_button");
    EXPECT_FALSE(w->Closed());

    for (const char* name : {"Ada", "Ben"}) {
        clickButton("Canvas/dialog_profileselect/create_button");
        // Overlap is set while a window opened from this one lies on top, and is empty again once
        // that window has closed.
        ASSERT_TRUE(w->Overlap);
        h->runFor(0.5f);
        typeName(name);
        h->runFor(0.5f);
        EXPECT_FALSE(w->Overlap);
        // A player just created becomes the current one without being picked.
        EXPECT_EQ(game->ProfileMgr.CurrentProfileName(), name);
    }
    EXPECT_EQ(get<ui::SimpleButtonScript>("Canvas/dialog_profileselect/profile_button_2")->Text->text, "Ben");
    // Two players fill the first two places; the third stays greyed as on the empty list.
    EXPECT_FALSE(get<ui::SimpleButtonScript>("Canvas/dialog_profileselect/profile_button_3")->Button->interactable);
    EXPECT_EQ(namesReadBack(), (std::vector<std::string>{"Ada", "Ben"}));

    // A click beside the name window closes only it: nothing is created, the list comes back.
    clickButton("Canvas/dialog_profileselect/create_button");
    h->runFor(0.5f);
    h->click({20, 20});
    h->runFor(0.5f);
    EXPECT_FALSE(w->Overlap);
    EXPECT_FALSE(w->Closed());
    EXPECT_EQ(game->ProfileMgr.getProfileCount(), 2);

    // Picking the first player makes it current and lights its button.
    clickButton("Canvas/dialog_profileselect/profile_button_1");
    EXPECT_EQ(game->ProfileMgr.CurrentProfileName(), "Ada");
    const auto* first = get<ui::SimpleButtonScript>("Canvas/dialog_profileselect/profile_button_1");
    const auto* second = get<ui::SimpleButtonScript>("Canvas/dialog_profileselect/profile_button_2");
    // The picked button is drawn at full brightness and the other dimmed to 0.4. Ben was current
    // until the click, so both values have to change.
    EXPECT_FLOAT_EQ(first->ButtonImage->color.r, 1.0f);
    EXPECT_FLOAT_EQ(second->ButtonImage->color.r, 0.4f);

    // Removing asks first; "no" keeps the player, "yes" removes it.
    clickButton("Canvas/dialog_profileselect/remove_button");
    ASSERT_TRUE(w->Overlap);
    h->runFor(0.5f);
    // The removal question stands under the path dialog_alertquit, not under a name of its own.
    clickButton("Canvas/dialog_alertquit/no_button");
    h->runFor(0.5f);
    EXPECT_EQ(game->ProfileMgr.getProfileCount(), 2);
    clickButton("Canvas/dialog_profileselect/remove_button");
    h->runFor(0.5f);
    clickButton("Canvas/dialog_alertquit/yes_button");
    h->runFor(0.5f);
    // Read back from the data folder, which shows that the removal was saved and not only made in
    // the list on screen.
    EXPECT_EQ(namesReadBack(), (std::vector<std::string>{"Ben"}));
    // Ok closes the window now that a named player is left; on the empty list the same click did
    // nothing.
    clickButton("Canvas/dialog_profileselect/ok_button");
    EXPECT_TRUE(w->Closed());
}

// Ada and Ben are windowed and Cy, created last and so current when the window opens, is full
// screen. Going from Cy to Ada changes the mode, going from Ada to Ben does not, so the order of
// the profiles and of the picks matters.
TEST_F(Windows, PickingAProfileOfTheOtherScreenModeReloadsTheScene) {
    ASSERT_NE(game->ProfileMgr.createProfile("Ada"), nullptr);
    game->ProfileMgr.set("fullscreen", false);
    ASSERT_NE(game->ProfileMgr.createProfile("Ben"), nullptr);
    game->ProfileMgr.set("fullscreen", false);
    ASSERT_NE(game->ProfileMgr.createProfile("Cy"), nullptr);
    game->ProfileMgr.set("fullscreen", true);
    host().open<ui::ProfileSelectWindow>({});
    h->runFor(0.5f);
    // A Ref turns false when its object is destroyed, so it can be asked after the click. The
    // plain gallery pointer would dangle by then.
    const engine::Ref<ui::GalleryScript> scene(gallery);
    clickButton("Canvas/dialog_profileselect/profile_button_1");
    EXPECT_FALSE(scene) << "from full screen to a window: the scene is made anew";
    // The old script is gone with its scene, so the fixture's pointer has to be set to the new one
    // before it is used again. The new script knows nothing of what was set on the old, so it is
    // paused here.
    gallery = get<ui::GalleryScript>("camera");
    gallery->Paused = true;
    h->runFrames(2);
    host().open<ui::ProfileSelectWindow>({});
    h->runFor(0.5f);
    const engine::Ref<ui::GalleryScript> same(gallery);
    clickButton("Canvas/dialog_profileselect/profile_button_2");
    EXPECT_EQ(game->ProfileMgr.CurrentProfileName(), "Ben");
    EXPECT_TRUE(same) << "the same screen mode keeps the scene";
}

// Covers the conversion from slider position to stored per cent, then a real drag on the sound
// slider from press to release.
TEST_F(Windows, OptionsVolumesTruncateAndTheSoundDragPlaysTheLoop) {
    ASSERT_NE(game->ProfileMgr.createProfile("Ada"), nullptr);
    auto w = host().open<ui::OptionsWindow>({}, true, true, ui::OptionsWindow::DialogMode::CommonOptions);
    h->runFor(0.5f);
    // Values between two whole per cents are cut, not rounded: 0.857 is 85.7 per cent and gives
    // 85.
    EXPECT_EQ(ui::OptionsWindow::volumePercent(0.857f), 85);
    // The float nearest to 0.7 is a little below it, about 0.69999999, and plain cutting could
    // give 69. The conversion has to forgive that much and still leave 0.2999 at 29, as the next
    // check asks.
    EXPECT_EQ(ui::OptionsWindow::volumePercent(0.7f), 70) << "a whole per cent is not lost to float rounding";
    EXPECT_EQ(ui::OptionsWindow::volumePercent(0.2999f), 29);
    EXPECT_EQ(ui::OptionsWindow::volumePercent(1.2f), 100);
    EXPECT_EQ(ui::OptionsWindow::volumePercent(-0.1f), 0);
    w->handleMusicChanged(0.857f);
    EXPECT_EQ(game->ProfileMgr.getInt("music"), 85);

    // Press on the sound slider at 30 per cent of its track, drag to 70, let go.
    const auto* track = get<engine::RectTransform>("Canvas/dialog_options/sfx_slider");
    ASSERT_NE(track, nullptr);
    // Points are taken as shares of the track's rectangle on screen, at half its height, so the
    // test does not depend on where the layout puts the slider.
    const engine::Rect r = track->screenRect();
    const float y = r.y + r.height / 2;
    h->mouseMove({r.x + r.width * 0.3f, y});
    h->mouseDown();
    h->runFrames(2);
    // Fetched while the button is held and kept until after the release, so the same source is
    // seen starting, following the slider and falling silent.
    const engine::AudioSource* out = w->Output.get();
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(w->SfxDragMode);
    EXPECT_TRUE(out->isPlaying()) << "the loop plays while the slider is held";
    EXPECT_NEAR(out->volume(), 0.3f, 0.03f);
    h->mouseMove({r.x + r.width * 0.7f, y});
    h->runFrames(2);
    EXPECT_NEAR(out->volume(), 0.7f, 0.03f);
    h->mouseUp();
    h->runFrames(2);
    EXPECT_FALSE(out->isPlaying());
    EXPECT_FALSE(w->SfxDragMode);
    // The place where the drag ends is only known to within a few per cent, so the stored number
    // is compared loosely with 70 but exactly with what a fresh manager loads.
    const int stored = game->ProfileMgr.getInt("sound");
    EXPECT_NEAR(stored, 70, 3);
    core::ProfileMgr again;
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.getInt("sound"), stored) << "the end of the drag saves";
}

// Runs the two switches in both layouts of the options window and compares the whole stored
// profile after each, so a value that is lost, altered or added by mistake is noticed.
TEST_F(Windows, TheTileOptionsAreStoredAtOnceInBothModesAndLeaveTheOtherValuesAlone) {
    ASSERT_NE(game->ProfileMgr.createProfile("Ada"), nullptr);
    // Values that have nothing to do with the switches, saved beforehand so that there is
    // something a careless save could spoil.
    game->ProfileMgr.set("music", int32_t{40});
    game->ProfileMgr.set("hardmode", true);
    ASSERT_TRUE(game->ProfileMgr.save());
    // A copy, taken before a window is opened. Neither key is in it yet, and a key that is absent
    // reads as false.
    const std::map<std::string, std::string> before = game->ProfileMgr.CurrentProfileData()->Map;
    ASSERT_EQ(before.count("contrasttiles") + before.count("darkblocked"), 0u) << "both off by default";
    EXPECT_FALSE(game->ProfileMgr.getBool("contrasttiles") || game->ProfileMgr.getBool("darkblocked"));

    struct Case {
        ui::OptionsWindow::DialogMode mode;
        const char* panel;
        bool on; // what both switches show after the clicks
    };
    // The order counts: the first window switches both on and stores that, the second must open
    // with both on and switches them off. The other way round, the first check of isOn would fail.
    const Case cases[] = {
        {ui::OptionsWindow::DialogMode::CommonOptions, "Canvas/dialog_options", true},
        {ui::OptionsWindow::DialogMode::SoundOptions, "Canvas/dialog_soundoptions", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        auto w = host().open<ui::OptionsWindow>({}, true, true, c.mode);
        h->runFor(0.5f);
        ASSERT_TRUE(w->ContrastTilesToggle && w->DarkBlockedToggle);
        EXPECT_EQ(w->ContrastTilesToggle->isOn, !c.on) << "the switch shows the stored value";
        for (const char* toggle : {"/contrast_toggle/box", "/darkblocked_toggle/box"}) {
            h->click(centreOf(std::string(c.panel) + toggle));
            h->runFrames(2);
        }
        EXPECT_EQ(w->ContrastTilesToggle->isOn, c.on);
        EXPECT_EQ(w->DarkBlockedToggle->isOn, c.on);
        // Stored at once: a new start reads both back, and every other value as it was.
        core::ProfileMgr again;
        ASSERT_TRUE(again.load());
        // Built from the copy plus the two keys as they are stored, "1" for on and "0" for off.
        // Switching off therefore keeps the key with "0" and does not remove it.
        std::map<std::string, std::string> expected = before;
        expected["contrasttiles"] = c.on ? "1" : "0";
        expected["darkblocked"] = c.on ? "1" : "0";
        EXPECT_EQ(again.CurrentProfileData()->Map, expected);
        EXPECT_EQ(again.getBool("contrasttiles"), c.on);
        w->hide(false);
        h->runFor(0.5f);
    }
}

// The two flags after the empty braces decide which buttons are shown: with both set the pair is
// there, with the second one false the replay button is left out.
TEST_F(Windows, TheMainMenuButtonAloneStandsBetweenThePairsPlaces) {
    host().open<ui::OptionsWindow>({}, true, true, ui::OptionsWindow::DialogMode::CommonOptions);
    h->runFrames(2);
    // Kept as plain numbers, because the objects of this first window are no longer found once the
    // second has taken its path.
    const float menuX = get<engine::RectTransform>("Canvas/dialog_options/mainmenu_button")->anchoredPosition.x;
    const float replayX = get<engine::RectTransform>("Canvas/dialog_options/replay_button")->anchoredPosition.x;
    host().open<ui::OptionsWindow>({}, true, false, ui::OptionsWindow::DialogMode::CommonOptions);
    h->runFor(0.5f);
    // With replay gone the main menu button moves to the middle of the two former places: at 100
    // and 200, for example, it would stand at 150.
    EXPECT_EQ(h->find("Canvas/dialog_options/replay_button"), nullptr);
    EXPECT_FLOAT_EQ(get<engine::RectTransform>("Canvas/dialog_options/mainmenu_button")->anchoredPosition.x,
                    (menuX + replayX) / 2);
}

// Flags stand 1.25 widths apart around the middle, and the row is counted by languages, not by
// flags found. For three languages the places are -127.5, 0 and 127.5. If "xx" were skipped, the
// other two would move in to -63.75 and 63.75.
TEST_F(Windows, FlagsStandInACentredRowAndAMissingFlagKeepsItsPlaceEmpty) {
    game->BuildSettings.Languages = {"en", "xx", "fr"};
    // The language list is taken over by load, so it has to be changed before this call and the
    // window opened after it.
    game->Localization.load(game->BuildSettings);
    host().open<ui::LanguageWindow>({});
    h->runFrames(2);
    const float w = 102;
    EXPECT_EQ(h->find("Canvas/dialog_language/buttons/xx"), nullptr);
    EXPECT_FLOAT_EQ(get<engine::RectTransform>("Canvas/dialog_language/buttons/en")->anchoredPosition.x, -1.25f * w);
    EXPECT_FLOAT_EQ(get<engine::RectTransform>("Canvas/dialog_language/buttons/fr")->anchoredPosition.x, 1.25f * w);
    // Five places reach two steps to either side, so the first stands at -2 * 1.25 * 102 = -255.
    EXPECT_FLOAT_EQ(ui::LanguageWindow::flagX(0, 5, w), -2.5f * w);
}

// One click has three results: the language in use changes, the choice is saved, and the scene
// changes. The choice is read from LocLanguage on the manager itself, not from the values of a
// profile.
TEST_F(Windows, AFlagSelectsItsLanguageKeepsItAndReloadsTheMainMenu) {
    ASSERT_NE(game->ProfileMgr.createProfile("Ada"), nullptr);
    host().open<ui::LanguageWindow>({});
    h->runFor(0.5f);
    clickButton("Canvas/dialog_language/buttons/de");
    EXPECT_EQ(game->Localization.CurrentLanguage(), "de");
    core::ProfileMgr again;
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.LocLanguage, "de");
    // The new scene is checked only after two frames, as the change need not be complete when the
    // click returns.
    h->runFrames(2);
    EXPECT_EQ(h->world().activeSceneName(), "mainmenu");
}

// Looks at the tint at three times: before the pointer arrives, four frames later when it must be
// strictly between start and 1, and after a further 0.2 seconds when it must have arrived. A jump
// or a slower fade both fail.
TEST_F(Windows, AFlagLightensGraduallyUnderThePointer) {
    host().open<ui::LanguageWindow>({});
    h->runFor(0.5f);
    const auto* flag = get<engine::Image>("Canvas/dialog_language/buttons/fr/button");
    ASSERT_NE(flag, nullptr);
    const float before = flag->tint.r;
    h->mouseMove(centreOf("Canvas/dialog_language/buttons/fr/button"));
    h->runFrames(4);
    EXPECT_GT(flag->tint.r, before);
    EXPECT_LT(flag->tint.r, 1.0f) << "on its way, not there at once";
    h->runFor(0.2f);
    EXPECT_FLOAT_EQ(flag->tint.r, 1.0f);
}

// Goes from hard to easy across two windows, so the second has a stored value to start from and a
// different one to write.
TEST_F(Windows, DifficultyChoicesAreSaved) {
    ASSERT_NE(game->ProfileMgr.createProfile("Ada"), nullptr);
    auto plain = host().open<ui::DifficultyWindow>({});
    h->runFor(0.5f);
    clickButton("Canvas/dialog_difficulty/hard_button");
    EXPECT_TRUE(plain->Closed());
    core::ProfileMgr again;
    ASSERT_TRUE(again.load());
    // A switch is stored as "1" or "0", so it can be read as a number as well.
    EXPECT_EQ(again.getInt("hardmode"), 1);
    h->runFor(0.5f);

    // The rich window starts on the stored choice; easy and confirm.
    auto rich = host().open<ui::RichDifficultyWindow>({});
    h->runFor(0.5f);
    EXPECT_TRUE(get<engine::Toggle>("Canvas/dialog_richdifficulty/hard_toggle")->isOn);
    h->click(centreOf("Canvas/dialog_richdifficulty/easy_toggle/box"));
    h->runFrames(2);
    // Choosing easy must let go of hard: the two toggles exclude each other.
    EXPECT_FALSE(get<engine::Toggle>("Canvas/dialog_richdifficulty/hard_toggle")->isOn);
    clickButton("Canvas/dialog_richdifficulty/close_button");
    EXPECT_TRUE(rich->Closed());
    EXPECT_TRUE(common::Log::contains("Starting easy mode game"));
    // The same manager loads a second time; its first reading still says 1 and would hide whether
    // the new choice was saved.
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.getInt("hardmode"), 0);
}

// The question has two controls, so Tab goes no, yes, no, and Shift+Tab from "no" wraps back to
// "yes". Left and Right go by their places, "no" being on the left.
TEST_F(Windows, KeyboardFocusGoesRoundTheControlsAndEnterConfirms) {
    auto w = host().open<ui::AlertRemoveProfile>({});
    h->runFor(0.5f);
    // The focus lies on a child of the named button object, so the parent's name is compared. With
    // nothing focused the result is "".
    const auto focused = [this] {
        const engine::GameObject* o = host().Focus().Focused();
        return o && o->parent() ? o->parent()->name() : std::string();
    };
    press(Key::Tab);
    EXPECT_EQ(focused(), "no_button");
    press(Key::Tab);
    EXPECT_EQ(focused(), "yes_button");
    press(Key::Tab);
    EXPECT_EQ(focused(), "no_button") << "round again";
    h->keyDown(Key::LeftShift);
    press(Key::Tab);
    h->keyUp(Key::LeftShift);
    EXPECT_EQ(focused(), "yes_button");
    press(Key::Left);
    EXPECT_EQ(focused(), "no_button");
    press(Key::Right);
    EXPECT_EQ(focused(), "yes_button");
    // Starts as true so that the false expected below can only come from the handler. The second
    // window reuses the variable, which is false by then and has to turn true.
    bool success = true;
    w->OnHide.add([&](bool ok) { success = ok; });
    // The focus is on "yes" here; Left brings it to "no", so Enter has to answer false and not
    // take the confirming button.
    press(Key::Left);
    press(Key::Enter);
    EXPECT_TRUE(w->Closed());
    EXPECT_FALSE(success) << "Enter presses the focused control";
    h->runFor(0.5f);

    // With nothing focused Enter presses the confirming button.
    auto quit = host().open<ui::AlertRemoveProfile>({});
    quit->OnHide.add([&](bool ok) { success = ok; });
    h->runFor(0.5f);
    press(Key::Enter);
    EXPECT_TRUE(quit->Closed());
    EXPECT_TRUE(success);
}

// Two windows lie on top of each other, and each Escape may close just the upper one. The second
// Escape then reaches the profile window.
TEST_F(Windows, EscapeClosesWhatAClickBesideTheWindowWouldClose) {
    auto profiles = host().open<ui::ProfileSelectWindow>({});
    h->runFor(0.5f);
    clickButton("Canvas/dialog_profileselect/create_button");
    h->runFor(0.5f);
    ASSERT_TRUE(profiles->Overlap);
    press(Key::Escape);
    EXPECT_FALSE(profiles->Overlap) << "only the name window on top closes";
    EXPECT_FALSE(profiles->Closed());
    press(Key::Escape);
    EXPECT_TRUE(profiles->Closed());
    h->runFor(0.5f);

    // A fresh installation's name request has no fader callback: Esc leaves it open.
    auto name = host().open<ui::NameRequestWindow>({.dismissable = false}, std::string("Player1"), false);
    h->runFor(0.5f);
    press(Key::Escape);
    // Neither the key nor a click beside the window may close it, since both take the same way
    // out.
    h->click({20, 20});
    h->runFrames(2);
    EXPECT_FALSE(name->Closed());
}

// "No" has to come first: the quit request is checked to be still unset after it, which would mean
// nothing once "yes" has set it. The request is only a flag to be read, so the test itself runs
// on.
TEST_F(Windows, TheQuitQuestionQuitsOnYes) {
    auto w = host().open<ui::AlertQuitWindow>({});
    h->runFor(0.5f);
    clickButton("Canvas/dialog_alertquit/no_button");
    EXPECT_TRUE(w->Closed());
    EXPECT_FALSE(h->engine().quitRequested());
    h->runFor(0.5f);
    host().open<ui::AlertQuitWindow>({});
    h->runFor(0.5f);
    clickButton("Canvas/dialog_alertquit/yes_button");
    EXPECT_TRUE(h->engine().quitRequested());
}

} // namespace

// Runs the smart hints switch through both layouts, from a new profile each time, and compares
// everything stored with a reading taken before the window opened.
TEST_F(Windows, SmartHintsIsAProfileValueOfItsOwnThatLeavesTheOthersAlone) {
    for (const auto mode :
         {ui::OptionsWindow::DialogMode::SoundOptions, ui::OptionsWindow::DialogMode::CommonOptions}) {
        const std::string panel = mode == ui::OptionsWindow::DialogMode::SoundOptions ? "Canvas/dialog_soundoptions"
                                                                                      : "Canvas/dialog_options";
        // Without this the second layout would find the value stored by the first, and the check
        // that the switch is off by default would prove nothing.
        game->ProfileMgr.Profiles.clear();
        ASSERT_NE(game->ProfileMgr.createProfile("Ada"), nullptr);
        game->ProfileMgr.selectProfile(0);
        game->ProfileMgr.set("music", int32_t{40});
        game->ProfileMgr.set("hintused", true);
        game->ProfileMgr.set("fullscreen", false);
        // Best results are kept beside the value map, so one is stored to give their comparison
        // below something to find.
        game->ProfileMgr.addBestResult(2, 1, 3);
        ASSERT_TRUE(game->ProfileMgr.save());
        // Taken from the data folder and not from memory, so both sides of the later comparison
        // have gone through the same saving and loading.
        core::ProfileMgr before;
        ASSERT_TRUE(before.load());
        ASSERT_EQ(before.Profiles.size(), 1u);

        auto w = host().open<ui::OptionsWindow>({}, true, true, mode);
        h->runFor(0.5f);
        const auto* toggle = get<engine::Toggle>(panel + "/smarthints_toggle");
        ASSERT_NE(toggle, nullptr) << panel;
        EXPECT_FALSE(toggle->isOn) << panel << ": off by default";
        EXPECT_EQ(get<engine::Text>(panel + "/smarthints_toggle/Label")->text, text("smart_hints"));

        // Two clicks on the same switch: the first stores "1", the second "0".
        for (const char* expected : {"1", "0"}) {
            h->click(centreOf(panel + "/smarthints_toggle/box"));
            h->runFrames(2);
            core::ProfileMgr again;
            ASSERT_TRUE(again.load());
            ASSERT_EQ(again.Profiles.size(), 1u);
            // A copy, so the key can be taken out for the comparison with the earlier map. If it
            // had not been stored, the lookup would add it as "" and the check would fail with a
            // readable difference.
            auto map = again.Profiles[0].Map;
            EXPECT_EQ(map["smarthints"], expected) << panel;
            map.erase("smarthints");
            EXPECT_EQ(map, before.Profiles[0].Map) << panel << ": the other values are untouched";
            EXPECT_EQ(again.Profiles[0].BestResults, before.Profiles[0].BestResults) << panel;
        }
        w->hide(false);
        h->runFor(0.5f);
    }
}
