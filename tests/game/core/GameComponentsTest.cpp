/*
 * Lets the fade and move helpers work on real engine objects, to show that after component
 * registration they reach sprites and texts. Time is passed to update by hand, so no frames are
 * run.
 */
#include <gtest/gtest.h>

#include "engine/headless/Harness.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "game/board/AppearLerp.h"
#include "game/board/PointLerp.h"
#include "game/core/GameComponents.h"

TEST(GameComponentsTest, FadesReachTheEnginesSpritesAndTexts) {
    engine::HarnessConfig c;
    c.registerComponents = game::registerComponents;
    engine::Harness h(c);
    engine::GameObject& panel = h.world().createObject("panel");
    auto& sprite = panel.addComponent<engine::SpriteRenderer>();
    sprite.color = {0.5f, 0.25f, 1.0f, 1.0f};
    engine::GameObject& label = h.world().createObject("label", &panel);
    auto& text = label.addComponent<engine::TextMesh>();
    proc::AppearLerp fade(panel, true, false);
    fade.update(0.1f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.2f); // one step is at most 0.2
    EXPECT_FLOAT_EQ(sprite.color.g, 0.25f);
    // The text sits on a child object, so the fade has to go down from the panel to its children.
    // It changes alpha alone: green keeps its 0.25.
    EXPECT_FLOAT_EQ(text.color.a, 0.2f);

    engine::GameObject& tile = h.world().createObject("tile");
    engine::GameObject& face = h.world().createObject("face", &tile);
    auto& faceSprite = face.addComponent<engine::SpriteRenderer>();
    proc::PointLerp move(tile, {0, 0}, {1, 1}, 1.0f, true);
    move.setAppearAlpha(engine::ObjectRef(face));
    move.update(0.2f);
    // The alpha is twice the 0.2 passed to update, so the face appears faster than the number
    // given.
    EXPECT_FLOAT_EQ(faceSprite.color.a, 0.4f);
}
