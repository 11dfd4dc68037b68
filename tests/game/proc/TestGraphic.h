/*
 * Gives the animation tests a component with a plain colour, and registers the pair of functions
 * through which AlphaSetters writes and reads its alpha.
 */
#pragma once
// A stand-in graphic for the board tests: a colour the animations fade through AlphaSetters.
#include <optional>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/proc/AlphaSetters.h"

namespace boardtest {

class TestGraphic : public engine::Component {
public:
    engine::Color color{0.2f, 0.4f, 0.6f, 1.0f};

    static void install() {
        // Clearing first means that repeated installs do not pile up entries.
        proc::AlphaSetters::clear();
        proc::AlphaSetters::add(
            "TestGraphic",
            [](engine::GameObject& o, float a) {
                TestGraphic* g = o.getComponent<TestGraphic>();
                // False, like the empty optional below, reports that this object has no
                // TestGraphic, which differs from an alpha of 0.
                if (!g) return false;
                g->color = g->color.withAlpha(a);
                return true;
            },
            [](const engine::GameObject& o) -> std::optional<float> {
                const TestGraphic* g = o.getComponent<TestGraphic>();
                return g ? std::optional<float>(g->color.a) : std::nullopt;
            });
    }
};

} // namespace boardtest
