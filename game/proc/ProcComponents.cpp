/*
 * Teaches AlphaSetters to read and write the opacity of the engine's graphics, under four kind
 * names. Each kind looks up its component on the object; when it is absent the setter returns
 * false and the getter returns nothing, which sends AlphaSetters on to the next kind. The order of
 * the add calls is therefore the order of preference for an object that carries several graphics.
 */
#include "game/proc/ProcComponents.h"

#include <optional>

#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/proc/AlphaSetters.h"

namespace proc {
namespace {

// How the animations fade the engine's graphics: interface images and texts, world sprites and
// world texts.
void installAlphaSetters() {
    // An interface element's own image first, else its text, as a panel's fade expects.
    const auto image = [](const engine::GameObject& o) -> engine::Graphic* {
        // Image wins over RawImage on an object with both; the result is null when it has neither.
        engine::Graphic* g = o.getComponent<engine::Image>();
        return g ? g : o.getComponent<engine::RawImage>();
    };
    // The finder is captured by copy because the stored functions outlive this call.
    AlphaSetters::add(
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
    // Reached only without an image, so an object carrying both fades its image and keeps its text
    // as it is.
    AlphaSetters::add(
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
    AlphaSetters::add(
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
    AlphaSetters::add(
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

// Calling it again replaces the four kinds in place, by name, instead of adding duplicates. After
// AlphaSetters::clear it has to run again before these graphics can fade.
void registerProcComponents(engine::ComponentRegistry&) { installAlphaSetters(); }

} // namespace proc
