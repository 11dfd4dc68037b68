/*
 * Steps the game's fades and moves by hand with chosen time steps, then reads the alpha back from
 * the engine components they act on. One harness world holds three separate object trees, and no
 * frame is run, so the update calls alone account for the changes. The fades are given just the
 * parent object and have to find the child's text themselves.
 */
#include <gtest/gtest.h>

#include "engine/headless/Harness.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameComponents.h"
#include "game/proc/AppearLerp.h"
#include "game/proc/PointLerp.h"

TEST(GameComponentsTest, FadesReachTheEnginesSpritesAndTexts) {
    engine::HarnessConfig c;
    c.registerComponents = game::registerComponents;
    engine::Harness h(c);
    engine::GameObject& panel = h.world().createObject("panel");
    auto& sprite = panel.addComponent<engine::SpriteRenderer>();
    sprite.color = {0.5f, 0.25f, 1.0f, 1.0f};
    engine::GameObject& label = h.world().createObject("label", &panel);
    auto& text = label.addComponent<engine::TextMesh>();
    // The sprite starts opaque yet 0.2 is expected after one step, so fading in counts from 0, not
    // from the colour already set.
    proc::AppearLerp fade(panel, true, false);
    fade.update(0.1f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.2f); // one step is at most 0.2
    EXPECT_FLOAT_EQ(sprite.color.g, 0.25f);
    EXPECT_FLOAT_EQ(text.color.a, 0.2f);

    // an interface panel: its image, and the text of a child without an image
    engine::GameObject& window = h.world().createObject("window");
    auto& image = window.addComponent<engine::Image>();
    engine::GameObject& caption = h.world().createObject("caption", &window);
    auto& captionText = caption.addComponent<engine::Text>();
    proc::AppearLerp out(window, false, false);
    out.update(0.02f); // 6 x 0.02 = 0.12 of the way out
    EXPECT_FLOAT_EQ(image.color.a, 0.88f);
    EXPECT_FLOAT_EQ(captionText.color.a, 0.88f);

    engine::GameObject& tile = h.world().createObject("tile");
    engine::GameObject& face = h.world().createObject("face", &tile);
    auto& faceSprite = face.addComponent<engine::SpriteRenderer>();
    proc::PointLerp move(tile, {0, 0}, {1, 1}, 1.0f, true);
    // The alpha goes to the child handed over here, since the moved tile has no sprite of its own.
    move.setAppearAlpha(engine::ObjectRef(face));
    move.update(0.2f);
    EXPECT_FLOAT_EQ(faceSprite.color.a, 0.4f);
}
