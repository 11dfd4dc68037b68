// Dialogs on the left and on the right and every newspaper page drawn headless on the software
// renderer, in English and in Russian, checked at pixels worked out from the scene's objects;
// the pictures are kept in the build tree for review ("screenshots/story_<what>_<language>.png").
#include <algorithm>
#include <filesystem>

#include "StoryFixture.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/NewspaperSceneScript.h"

namespace storytest {
namespace {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class StoryShot : public StoryTest, public ::testing::WithParamInterface<const char*> {
protected:
    engine::platform::Picture shot;

    void SetUp() override {
        StoryTest::SetUp();
        start({.language = GetParam()});
        // The stage's caption is for the caption's own test.
        if (engine::GameObject* caption = h->find("Canvas/caption")) caption->setActive(false);
    }
    void paint(const std::string& what) {
        auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        engine::WorldPainter painter(*renderer);
        painter.paint();
        shot = renderer->readPixels();
        std::filesystem::create_directories("screenshots");
        renderer->writeScreenshot("screenshots/story_" + what + "_" + GetParam() + ".png");
    }
    Rgb at(engine::Vec2 p) const {
        const uint32_t v = shot.pixel(int(p.x), 1080 - 1 - int(p.y));
        return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
    }
    // The darkest pixel in a rectangle (ink shows as a low sum).
    int darkestIn(engine::Rect r) const {
        int darkest = 3 * 255;
        for (float y = std::max(0.0f, r.y); y < std::min(1080.0f, r.y + r.height); y += 1)
            for (float x = std::max(0.0f, r.x); x < std::min(1920.0f, r.x + r.width); x += 2)
                darkest = std::min(darkest, at({x, y}).sum());
        return darkest;
    }
    static engine::Vec2 onScreen(engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->worldToScreen(world);
        return {s.x, s.y};
    }
};

TEST_P(StoryShot, DialogsOnTheLeftAndOnTheRight) {
    for (const char* name : {"l01_done", "intro2"}) {
        story::CharacterScript* c = launch(dialog(name));
        ASSERT_NE(c, nullptr);
        h->runFor(1.0f);
        ASSERT_EQ(c->State(), story::CharacterScript::CharacterState::Stay);
        paint(std::string("dialog_") + (c->Left() ? "left" : "right"));
        const engine::Rect area = c->textAreaOnScreen();
        // The ivory bubble at the text area's corner, ink in its lines.
        const Rgb paper = at({area.x + 4, area.y + area.height - 4});
        EXPECT_GT(paper.sum(), 3 * 215);
        const engine::Rect box = c->CommentText->rectTransform()->screenRect();
        EXPECT_LT(darkestIn(box), 3 * 110);
        // The figure stands on its side of the screen.
        const engine::Vec2 figure = onScreen(c->Character->find("obj/character")->position());
        EXPECT_EQ(figure.x < 960, c->Left());
        h->world().destroy(c->gameObject());
        h->world().destroy(*c->CommentObject.get());
        h->runFrames(1);
    }
}

TEST_P(StoryShot, EveryNewspaperPage) {
    for (const bool final : {false, true}) {
        engine::GameObject* o = h->world().instantiate("prefabs/scene/newspaper_scene_pref");
        auto* scene = o->getComponent<story::NewspaperSceneScript>();
        scene->Final = final;
        for (int page = 1; page <= 3; ++page) {
            h->runFor(0.55f);
            ASSERT_EQ(scene->Pages().size(), size_t(page));
            paint(std::string("newspaper_") + (final ? "final_" : "") + std::to_string(page));
            const auto& p = *scene->Pages().back();
            for (const engine::TextMesh* t : {p.Text1.get(), p.Text2.get(), p.Text3.get()}) {
                // The band the line stands in, 1.3 times the page's size at 100 pixels a unit.
                const engine::Vec2 mid = onScreen(t->gameObject().position());
                const float w = t->width * 130, hgt = t->height * 130;
                EXPECT_LT(darkestIn({mid.x - w / 2, mid.y - hgt / 2, w, hgt}), 3 * 110) << t->text;
            }
            scene->skip();
        }
        h->runFor(1.2f);
        EXPECT_TRUE(scene->Done);
        h->world().destroy(*o);
        h->runFrames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryShot, ::testing::Values("en", "ru"));

} // namespace
} // namespace storytest
