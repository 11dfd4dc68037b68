// The hidden-object scene drawn headless on the software renderer in each of its four modes
// and during a hint, checked at pixels worked out from the scene's own objects; the pictures are
// kept in the build tree for people reviewing the look ("screenshots/ispy_<what>.png").
#include <filesystem>

#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ispy/IspyFixture.h"

namespace ispytest {
namespace {

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

class IspyShot : public IspyTest {
protected:
    engine::platform::Picture shot;

    Rgb pixel(engine::Vec2 screen) const {
        const uint32_t v = shot.pixel(int(screen.x), 1080 - 1 - int(screen.y));
        return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
    }
    Rgb worldPixel(engine::Vec2 world) const { return pixel(toScreen(world)); }
    void paint(const std::string& what) {
        auto renderer = engine::render::Renderer::createOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        engine::WorldPainter painter(*renderer);
        painter.paint();
        shot = renderer->readPixels();
        std::filesystem::create_directories("screenshots");
        renderer->writeScreenshot("screenshots/ispy_" + what + ".png");
    }
    engine::Vec2 slotCentre(int k) const {
        const auto* rt =
            h->find("Canvas/safe_area/ispy_slots/slot" + std::to_string(k))->getComponent<engine::RectTransform>();
        const engine::Rect r = rt->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(IspyShot, EachModeAndAHint) {
    struct Case {
        Mode mode;
        const char* name;
    };
    for (const Case& c : {Case{Mode::SingleNormal, "single_normal"}, Case{Mode::SingleSilhouette, "single_silhouette"},
                          Case{Mode::PairsNormal, "pairs_normal"}, Case{Mode::PairsIdentical, "pairs_identical"}}) {
        SCOPED_TRACE(c.name);
        game->IspyData.reset();
        launch(c.mode);
        h->runFor(1.3f);
        paint(c.name);
        // The frame's teal band just outside the field, left of the middle.
        const engine::Rect f = ispy->FieldBounds;
        const Rgb band = worldPixel({f.x - 0.4f - 0.1f, 0});
        EXPECT_GT(band.g + band.b, 2 * band.r) << "teal frame";
        if (ispy::IspyScript::isSingleMode(c.mode)) {
            // A slot's cream plate at its rim; its icon in colour, or dark as a silhouette.
            const engine::Vec2 s = slotCentre(1);
            const Rgb plate = pixel({s.x, s.y + 48});
            EXPECT_GT(plate.sum(), 500) << "cream slot";
            const Rgb icon = pixel(s);
            if (c.mode == Mode::SingleSilhouette) {
                EXPECT_LT(icon.sum(), plate.sum() - 200) << "silhouette";
            }
        } else {
            EXPECT_EQ(h->find("Canvas/safe_area/ispy_slots"), nullptr);
        }
    }

    // The hint: sparkles over the wanted object; the pictures before and during differ there.
    const engine::GameObject* hinted = nullptr;
    for (auto it = ispy->Objects.rbegin(); it != ispy->Objects.rend() && !hinted; ++it)
        if (it->First && it->Second) hinted = it->First.get();
    ASSERT_NE(hinted, nullptr);
    // Sparkles are drawn over everything, so the object's middle shows them even under others.
    const engine::Vec2 p{hinted->position().x, hinted->position().y};
    paint("before_hint");
    const Rgb before = worldPixel(p);
    ispy->hint();
    h->runFor(2.0f);
    paint("hint");
    const Rgb during = worldPixel(p);
    EXPECT_NE(before.sum(), during.sum());
    EXPECT_GT(hinted->localScale().x, 1.5f);
}

} // namespace
} // namespace ispytest
