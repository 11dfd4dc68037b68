#include "game/app/GameComponents.h"

#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SequenceTask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/app/PlaceholderScript.h"
#include "game/audio/MusicScript.h"
#include "game/audio/SimpleSoundScript.h"
#include "game/board/EasySolver.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/core/InitScript.h"
#include "game/ispy/IspyScript.h"
#include "game/proc/AlphaSetters.h"
#include "game/splash/SplashPlaneScript.h"
#include "game/splash/SplashScript.h"
#include "game/story/CharacterScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/story/NewspaperSceneScript.h"
#include "game/ui/AchievementHintScript.h"
#include "game/ui/CursorScript.h"
#include "game/ui/CustomGuiScaler.h"
#include "game/ui/IPhoneXSafeFrameScript.h"
#include "game/ui/LevelHintScript.h"
#include "game/ui/MahjongUI.h"
#include "game/ui/ProgressButtonScript.h"
#include "game/ui/SafeAreaScript.h"
#include "game/ui/SimpleButtonScript.h"
#include "game/ui/SimpleHintScript.h"
#include "game/ui/SliderHandleScript.h"
#include "game/ui/SliderListenerScript.h"
#include "game/ui/StickSelectionScript.h"
#include "game/ui/UIAffector.h"
#include "game/ui/UIFaderScript.h"

namespace game {
namespace {

// How the animations fade the engine's graphics: interface images and texts, world sprites and
// world texts.
void installAlphaSetters() {
    // An interface element's own image first, else its text, as a panel's fade expects.
    const auto image = [](const engine::GameObject& o) -> engine::Graphic* {
        engine::Graphic* g = o.getComponent<engine::Image>();
        return g ? g : o.getComponent<engine::RawImage>();
    };
    proc::AlphaSetters::add(
        "Image",
        [image](engine::GameObject& o, float a) {
            engine::Graphic* g = image(o);
            if (g) g->setAlpha(a);
            return g != nullptr;
        },
        [image](const engine::GameObject& o) -> std::optional<float> {
            const engine::Graphic* g = image(o);
            return g ? std::optional<float>(g->color.a) : std::nullopt;
        });
    proc::AlphaSetters::add(
        "Text",
        [](engine::GameObject& o, float a) {
            auto* t = o.getComponent<engine::Text>();
            if (t) t->setAlpha(a);
            return t != nullptr;
        },
        [](const engine::GameObject& o) -> std::optional<float> {
            const auto* t = o.getComponent<engine::Text>();
            return t ? std::optional<float>(t->color.a) : std::nullopt;
        });
    proc::AlphaSetters::add(
        "SpriteRenderer",
        [](engine::GameObject& o, float a) {
            auto* s = o.getComponent<engine::SpriteRenderer>();
            if (s) s->color = s->color.withAlpha(a);
            return s != nullptr;
        },
        [](const engine::GameObject& o) -> std::optional<float> {
            const auto* s = o.getComponent<engine::SpriteRenderer>();
            return s ? std::optional<float>(s->color.a) : std::nullopt;
        });
    proc::AlphaSetters::add(
        "TextMesh",
        [](engine::GameObject& o, float a) {
            auto* t = o.getComponent<engine::TextMesh>();
            if (t) t->color = t->color.withAlpha(a);
            return t != nullptr;
        },
        [](const engine::GameObject& o) -> std::optional<float> {
            const auto* t = o.getComponent<engine::TextMesh>();
            return t ? std::optional<float>(t->color.a) : std::nullopt;
        });
}

} // namespace

void registerComponents(engine::ComponentRegistry& registry) {
    installAlphaSetters();
    registry.add<core::GameScript>("GameScript");
    registry.add<core::InitScript>("InitScript");
    registry.add<core::PlaceholderScript>("PlaceholderScript");
    registry.add<core::SplashScript>("SplashScript");
    registry.add<core::SplashPlaneScript>("SplashPlaneScript");
    registry.add<audio::MusicScript>("MusicScript");
    registry.add<audio::SimpleSoundScript>("SimpleSoundScript");
    registry.add<ui::CursorScript>("CursorScript");
    registry.add<ui::SafeAreaScript>("SafeAreaScript");
    registry.add<ui::CustomGuiScaler>("CustomGuiScaler");
    registry.add<ui::IPhoneXSafeFrameScript>("IPhoneXSafeFrameScript");
    registry.add<ui::StickSelectionScript>("StickSelectionScript");
    registry.add<ui::LevelHintScript>("LevelHintScript");
    registry.add<ui::AchievementHintScript>("AchievementHintScript");
    registry.add<ui::SimpleHintScript>("SimpleHintScript");
    registry.add<ui::UIAffector>("UIAffector");
    registry.add<ui::UIFaderScript>("UIFaderScript");
    registry.add<ui::SimpleButtonScript>("SimpleButtonScript");
    registry.add<ui::ProgressButtonScript>("ProgressButtonScript");
    registry.add<ui::SliderHandleScript>("SliderHandleScript");
    registry.add<ui::SliderListenerScript>("SliderListenerScript");
    registry.add<board::MahjongScript>("MahjongScript");
    registry.add<board::EasySolver>("EasySolver");
    registry.add<ui::MahjongUI>("MahjongUI");
    registry.add<story::CharacterScript>("CharacterScript");
    registry.add<story::NewspaperSceneScript>("NewspaperSceneScript");
    registry.add<story::ClickToContinueScript>("ClickToContinueScript");
    registry.add<ispy::IspyScript>("IspyScript");
}

} // namespace game
