/*
 * Runs the intro as one long coroutine, started at the end of start() once the fader, caption,
 * prompt and music have been looked up. Input takes a separate path: lateUpdate() turns key
 * presses and touch releases into onSingleTouchUp(), which passes them to the character on stage.
 * The two meet in the CharacterScript reference, set by launchDialog() and cleared when the dialog
 * is over. Scene objects are held by references that are tested before use, so a missing one drops
 * its effect and the sequence still reaches the next scene.
 */
#include "game/story/IntroScript.h"

#include <algorithm>

#include "common/Log.h"
#include "engine/core/Time.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Waits.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/input/CameraCtrl.h"
#include "game/input/ControlKeys.h"
#include "game/services/Analytics.h"
#include "game/story/CharacterScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/UIFaderScript.h"

namespace story {
namespace {

constexpr float FADER_START_SPEED = 0.5f;
constexpr float FADER_LIFT_SPEED = 2.0f;
constexpr float FADER_CLOSE_SPEED = 0.5f;
constexpr float GLOW_SPEED = 0.75f;
constexpr float GLOW_MAX = 0.5f;

} // namespace

// Constructor and destructor are defined here because the header only declares CameraCtrl, and a
// unique_ptr needs the complete type to delete it.
IntroScript::IntroScript() = default;
IntroScript::~IntroScript() = default;

void IntroScript::start() {
    InputHandler = std::make_unique<board::InputHandler>();
    engine::World& w = world();
    mCanvas = w.find("Canvas");
    if (engine::GameObject* canvas = mCanvas.get()) {
        if (engine::GameObject* fader = w.instantiate(FADER_PREF, canvas, engine::Placement::KeepLocal)) {
            fader->setName("ui_fader");
            if (auto* f = fader->getComponent<ui::UIFaderScript>()) {
                f->setSpeed(FADER_START_SPEED);
                // The caption has to appear over darkness, so the fader is not to lift by itself;
                // introCoroutine() starts that later.
                f->HideOnStart = false;
                mFaderScript = f;
            }
        }
    }
    if (engine::GameObject* camera = w.find("camera"))
        if (auto* cam = camera->getComponent<engine::Camera>())
            CameraCtrl = std::make_unique<board::CameraCtrl>(*cam, false);

    GameScript = core::GameScript::find();
    if (engine::GameObject* canvas = mCanvas.get()) {
        if (engine::GameObject* prompt = canvas->findDescendant("click_to_continue"))
            ClickToContinue = prompt->getComponent<ClickToContinueScript>();
        if (engine::GameObject* caption = canvas->findDescendant("long_ago_text")) {
            LongAgoText = caption->getComponent<engine::Text>();
            caption->setActive(false);
            // The fader was added to the canvas just above; moving the caption behind it in the
            // sibling order draws the caption over the darkness.
            caption->setAsLastSibling();
            if (auto* text = LongAgoText.get()) {
                const core::GameScript* game = GameScript.get();
                text->setText(game ? game->Localization.getString("longago") : std::string("longago"));
            }
        }
    }
    if (engine::GameObject* bkg = w.find("bkg")) BkgMaterial = bkg->getComponent<engine::SpriteRenderer>();
    if (engine::GameObject* music = w.findRoot("music")) MusicScript = music->getComponent<audio::MusicScript>();
    if (auto* m = MusicScript.get()) m->selectGroup("positive", "", false);
    startSequence(introCoroutine());
}

void IntroScript::lateUpdate() {
    // Enter, Space or A go on as a tap does.
    if (board::ControlKeys::continuePressed(input())) onSingleTouchUp();
    if (InputHandler)
        InputHandler->update([this](board::InputHandler::InputState s, board::InputHandler::InputState last) {
            processInputState(s, last);
        });
}

void IntroScript::processInputState(board::InputHandler::InputState state, board::InputHandler::InputState lastState) {
    using S = board::InputHandler::InputState;
    // A release ends a tap; a tap that turns into a drag counts as one as well.
    if (lastState == S::Navigate && (state == S::None || state == S::Scroll)) onSingleTouchUp();
}

// onClick() answers true on the tap that ends the dialog. Dropping the reference then makes
// further taps do nothing while the character plays its exit.
void IntroScript::onSingleTouchUp() {
    if (auto* character = CharacterScript.get())
        if (character->onClick()) CharacterScript.reset();
}

void IntroScript::launchDialog(const model::DialogMgr::Dialog& dialog, bool playAppear) {
    engine::GameObject* o = world().instantiate(CharacterPref);
    auto* character = o ? o->getComponent<story::CharacterScript>() : nullptr;
    if (!character) {
        // An object without the script could not be driven or waited for, so it is removed at
        // once. CharacterScript keeps its earlier value.
        if (o) world().destroy(*o);
        common::logf("IntroScript: no character in \"%s\"", CharacterPref.c_str());
        return;
    }
    // These fields are set straight after the object is made, because the character reads them
    // when it starts.
    character->Dialog = dialog;
    character->PlayAppear = playAppear;
    character->ClickToContinue = ClickToContinue;
    CharacterScript = character;
    if (!dialog.Sound.empty()) audio::SoundManager::playSound(dialog.Sound);
}

engine::Sequence IntroScript::dialogCoroutine(const char* name) {
    const core::GameScript* game = GameScript.get();
    // Without a game the table is empty, so the lookup fails and the coroutine ends the same way
    // as for an unknown name.
    const auto& dialogs = game ? game->DialogMgr.Dialogs : decltype(game->DialogMgr.Dialogs){};
    const auto it = dialogs.find(name);
    if (it == dialogs.end()) {
        // The table comes with the game; without the dialog the intro simply goes on.
        common::logf("IntroScript: no dialog \"%s\"", name);
        co_return;
    }
    launchDialog(it->second, true);
    // A second reference is needed because onSingleTouchUp() clears the member on the last tap,
    // while the character is still leaving. Waiting on the member would end the wait before the
    // exit has played.
    engine::Ref<story::CharacterScript> character = CharacterScript;
    // Gone: the character object has been destroyed after its exit.
    while (auto* c = character.get()) {
        if (c->State() == story::CharacterScript::CharacterState::Hidden) break;
        co_await engine::nextFrame();
    }
    CharacterScript.reset();
}

engine::Sequence IntroScript::introCoroutine() {
    // The caption fades in over a second.
    if (auto* text = LongAgoText.get()) {
        // Made transparent before it is activated, so the caption can't flash up at full opacity
        // for a frame.
        text->setAlpha(0);
        text->gameObject().setActive(true);
    }
    float p = 0;
    // Waiting comes before adding, so each step uses the time of a fresh frame, and min() makes
    // the last step land exactly on 1. With frames of 0.4 s, p runs 0.4, 0.8, 1. The reference is
    // read again after each wait, as the text may have gone meanwhile.
    while (p < 1) {
        co_await engine::nextFrame();
        p = std::min(1.0f, p + time().deltaTime());
        if (auto* text = LongAgoText.get()) text->setAlpha(p);
    }
    co_await engine::waitSeconds(1);

    // The darkness lifts while the caption grows to twice its size and fades.
    if (auto* f = mFaderScript.get()) f->startHiding(1, FADER_LIFT_SPEED);
    p = 0;
    while (p < 1) {
        co_await engine::nextFrame();
        p = std::min(1.0f, p + time().deltaTime());
        if (auto* text = LongAgoText.get()) {
            text->setAlpha(1 - p);
            // Size and opacity share p: at p = 0.25 the caption stands at 1.25 times its size with
            // opacity 0.75.
            text->gameObject().setLocalScale({1 + p, 1 + p, 1});
        }
    }
    if (auto* text = LongAgoText.get()) text->gameObject().setActive(false);
    co_await engine::waitSeconds(1);

    co_await dialogCoroutine("intro1");

    if (auto* m = MusicScript.get()) m->muffleDown();
    co_await engine::waitSeconds(1);

    audio::SoundManager::playSound("01_Intro_02");
    p = 0;
    // At 0.75 per second p is full after about 1.33 s. After 0.4 s, for instance, p is 0.3 and the
    // glow power 0.15; it ends at GLOW_MAX, 0.5.
    while (p < 1) {
        co_await engine::nextFrame();
        p = std::min(1.0f, p + GLOW_SPEED * time().deltaTime());
        if (auto* bkg = BkgMaterial.get()) bkg->setFloat(engine::SpriteRenderer::GLOW_POWER, GLOW_MAX * p);
    }
    if (auto* m = MusicScript.get()) m->selectGroup("sadness", "", true);
    co_await engine::waitSeconds(2);

    co_await dialogCoroutine("intro2");
    // Reported once the second dialog is over, or at once after it if that dialog could not be
    // played.
    services::Analytics::introShown();
    co_await engine::waitSeconds(1);

    if (auto* f = mFaderScript.get()) {
        f->startShowing(nullptr, 0, 1, FADER_CLOSE_SPEED);
        if (auto* m = MusicScript.get()) m->muffleDown();
        // The scene may change only when the screen is fully covered. The reference is checked on
        // each pass, so a fader that disappears ends the wait instead of blocking the intro.
        while (mFaderScript.get() && mFaderScript->State() != ui::UIFaderScript::FaderState::Shown)
            co_await engine::nextFrame();
    } else if (auto* m = MusicScript.get()) {
        m->muffleDown();
    }
    world().loadScene(NEXT_SCENE);
}

} // namespace story
