/*
 * Runs the consent screen from its first frame to the next scene. start either goes straight on,
 * when an answer is stored, or fills in the texts, wires the buttons and fits the underlines one
 * frame's end later. update recolours the two links on press and release. Either answer is stored
 * first, then starts advertising, and then a coroutine fades the screen and loads the next scene.
 * Missing scene objects are mostly skipped, so the rest of the screen still works.
 */
#include "game/services/GdprScript.h"

#include "common/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameScript.h"
#include "game/services/Advertisement.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/UIFaderScript.h"

namespace services {
namespace {

// The text flag picks the type looked up: Text when true, Image when false. Callers static_cast
// the result back, so flag and cast must agree. Null when the link, the child or the component is
// missing.
engine::Component* partOf(engine::GameObject* link, std::string_view child, bool text) {
    engine::GameObject* o = link ? link->find(child) : nullptr;
    if (!o) return nullptr;
    if (text) return o->getComponent<engine::Text>();
    return o->getComponent<engine::Image>();
}

} // namespace

void GdprScript::start() {
    core::GameScript* game = core::GameScript::find();
    GameScript = game;
    // This key is 1 after either answer, so a player who declined is not asked again; the choice
    // itself is under RESULT_SDK_KEY.
    if (engine().prefs().getInt(RESULT_KEY) == 1) {
        common::Log::line("GdprScript: consent was given before; going on");
        startSequence(goOnCoroutine());
        // The buttons and the fader are still unset here, so update finds no link to colour while
        // the coroutine waits.
        return;
    }

    engine::GameObject* canvas = world().find("Canvas");
    mCanvas = canvas;
    if (!canvas) {
        common::Log::line("GdprScript: no \"Canvas\"");
        return;
    }
    // Without the root there is no translation, and the key itself is shown, for example
    // "gdpr.title".
    const auto text = [game](std::string_view key) {
        return game ? game->Localization.getString(key) : std::string(key);
    };
    for (const auto& [object, key] : {std::pair{"text_title", "gdpr.title"},
                                      {"text_desc", "gdpr.desc"},
                                      {"text_adult", "gdpr.adult"},
                                      {"text_warning", "gdpr.warning"}})
        if (engine::GameObject* o = canvas->find(object))
            if (auto* t = o->getComponent<engine::Text>()) t->setText(text(key));

    if (engine::GameObject* fader = world().instantiate("prefabs/ui/ui_fader_pref", canvas)) {
        fader->setName("ui_fader");
        mFader = fader;
        mFaderScript = fader->getComponent<ui::UIFaderScript>();
        if (ui::UIFaderScript* f = mFaderScript.get()) f->setSpeed(1);
    }

    if (engine::GameObject* o = canvas->find("agree_button")) mAgreeButton = o->getComponent<ui::SimpleButtonScript>();
    if (ui::SimpleButtonScript* agree = mAgreeButton.get()) {
        agree->addListener([this] { handleAgreeClick(); });
        agree->setText(text("gdpr.agree"));
    }
    // Stores the button in its slot, then adds the handler and the translated caption. An absent
    // button leaves the slot null, which later code tests for.
    const auto link = [&](const char* name, engine::Ref<engine::Button>& slot, const char* key,
                          void (GdprScript::*handler)()) {
        engine::GameObject* o = canvas->find(name);
        slot = o ? o->getComponent<engine::Button>() : nullptr;
        if (!slot.get()) return;
        slot.get()->onClick.add([this, handler] { (this->*handler)(); });
        if (auto* t = static_cast<engine::Text*>(partOf(o, "text", true))) t->setText(text(key));
    };
    link("disagree_button", mDisagreeButton, "gdpr.disagree", &GdprScript::handleDisagreeClick);
    link("learnmore_button", mLearnMoreButton, "gdpr.learnmore", &GdprScript::handleLearnMoreClick);
    // A link that could open nothing is not offered.
    if (engine::Button* learn = mLearnMoreButton.get();
        learn && (!game || game->BuildSettings.PrivacyPolicyUrl.empty())) {
        // Also reached without a root, since the address comes from its build settings.
        common::Log::line("GdprScript: no privacy-policy address in this build; the link is hidden");
        learn->gameObject().setActive(false);
    }
    updateHyperColor(false);
    // Started after the captions are set, because the underline width depends on them.
    startSequence(underlineCoroutine());
}

// Mouse and touch are merged into one press and one release per frame. When both fall in the same
// frame the release is applied last, so the links end up unpressed.
void GdprScript::update() {
    const engine::Input& in = input();
    bool down = in.mouseButtonDown(0);
    bool up = in.mouseButtonUp(0);
    for (const engine::Touch& t : in.touches()) {
        down = down || t.phase == engine::TouchPhase::Began;
        // A cancelled touch counts as a release; otherwise the link would keep its pressed colour.
        up = up || t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Cancelled;
    }
    if (down) updateHyperColor(true);
    if (up) updateHyperColor(false);
}

// Both links are recoloured on each call, so a link that is no longer selected loses the pressed
// colour on the next press.
void GdprScript::updateHyperColor(bool pressed) {
    for (engine::Button* link : {mDisagreeButton.get(), mLearnMoreButton.get()})
        if (link) colourLink(link, pressed && link->isSelected() ? mHyperPressedColor : mHyperUnpressedColor);
}

void GdprScript::colourLink(engine::Button* link, const engine::Color& colour) {
    if (auto* t = static_cast<engine::Text*>(partOf(&link->gameObject(), "text", true))) t->color = colour;
    if (auto* u = static_cast<engine::Image*>(partOf(&link->gameObject(), "underline", false))) u->color = colour;
}

engine::Sequence GdprScript::underlineCoroutine() {
    // By the end of the frame the texts are laid out in their language.
    co_await engine::endOfFrame();
    for (engine::Button* link : {mDisagreeButton.get(), mLearnMoreButton.get()}) {
        if (!link) continue;
        auto* t = static_cast<engine::Text*>(partOf(&link->gameObject(), "text", true));
        engine::GameObject* underline = link->gameObject().find("underline");
        auto* rect = underline ? underline->getComponent<engine::RectTransform>() : nullptr;
        // The width follows the translated text, so a longer translation gets a longer line.
        if (t && rect) rect->setWidth(t->preferredWidth());
    }
}

void GdprScript::handleAgreeClick() { answer(true); }

void GdprScript::handleDisagreeClick() { answer(false); }

// Both buttons end here and differ only in the stored flag: advertising is started and the screen
// left after a refusal too.
void GdprScript::answer(bool sdk) {
    engine::KeyValueStore& prefs = engine().prefs();
    prefs.setInt(RESULT_KEY, 1);
    prefs.setInt(RESULT_SDK_KEY, sdk ? 1 : 0);
    common::logf("GdprScript: advertising consent %s", sdk ? "given" : "declined");
    // Must come before the scene change, as later scenes may use the facade; it does nothing if
    // advertising was already started.
    Advertisement::init(GameScript.get());
    startSequence(leaveCoroutine());
}

void GdprScript::handleLearnMoreClick() {
    const core::GameScript* game = GameScript.get();
    // Repeats the test that hides the link in start, so a call from elsewhere opens nothing
    // either.
    if (!game || game->BuildSettings.PrivacyPolicyUrl.empty()) return;
    engine::platform::SystemBrowser::open(game->BuildSettings.PrivacyPolicyUrl);
}

void GdprScript::showFader() {
    ui::UIFaderScript* fader = mFaderScript.get();
    if (!fader) return;
    fader->gameObject().setAsLastSibling();
    fader->startShowing(nullptr, 0, 1, 4);
}

// && binds tighter than ?:, so a missing root gives "mainmenu", as does a game neither started nor
// completed.
const char* GdprScript::nextScene() const {
    const core::GameScript* game = GameScript.get();
    return game && (game->IsStarted() || game->IsCompleted()) ? "map" : "mainmenu";
}

engine::Sequence GdprScript::leaveCoroutine() {
    showFader();
    // The reference is read again on each pass, because the fader may go away during the wait.
    // Without a fader the loop ends at once and the scene loads without a fade.
    while (mFaderScript.get() && mFaderScript.get()->State() == ui::UIFaderScript::FaderState::Showing)
        co_await engine::nextFrame();
    common::logf("GdprScript: loading %s", nextScene());
    world().loadScene(nextScene());
}

// The path for a stored answer: no fader has been created, so the scene is loaded directly.
engine::Sequence GdprScript::goOnCoroutine() {
    co_await engine::endOfFrame(); // the root has finished its start-up by then
    Advertisement::init(GameScript.get());
    common::logf("GdprScript: loading %s", nextScene());
    world().loadScene(nextScene());
}

} // namespace services
