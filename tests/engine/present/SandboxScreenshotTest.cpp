// The sandbox scene drawn headless on the software renderer (the same on every machine) and
// checked at pixels worked out from the scene's own objects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/headless/Harness.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb toRgb(uint32_t p) { return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)}; }
Rgb toRgb(const Color& c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}
int brightness(Rgb c) { return c.r + c.g + c.b; }

::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << "), expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

class SandboxScreenshot : public ::testing::Test {
protected:
    static constexpr int FRAMES = 30;

    void SetUp() override {
        ASSERT_TRUE(harness.loadScene("sandbox"));
        harness.runFrames(FRAMES);
        renderer = render::Renderer::createOffscreen(1920, 1080);
        ASSERT_NE(renderer, nullptr);
        painter = std::make_unique<WorldPainter>(*renderer);
        painter->paint();
        shot = renderer->readPixels();
        ASSERT_EQ(shot.width, 1920);
        // Kept in the build tree for people reviewing the look.
        std::filesystem::create_directories("screenshots");
        renderer->writeScreenshot("screenshots/sandbox.png");
    }

    Rgb at(Vec2 world) const {
        const Vec3 s = Camera::main()->worldToScreen(Vec3(world, 0));
        return toRgb(shot.pixel(int(s.x), 1080 - 1 - int(s.y)));
    }
    Vec2 positionOf(const char* name) { return harness.find(name)->position().xy(); }
    Color colorOf(const char* name) { return harness.find(name)->getComponent<SpriteRenderer>()->color; }
    Rgb background() const { return toRgb(Camera::main()->background); }

    Harness harness;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<WorldPainter> painter;
    platform::Picture shot;
};

TEST_F(SandboxScreenshot, DrawingOrderBeatsFileOrderAndTiesGoToTheLaterObject) {
    // "front" (order 2) is listed before "back" (order 1) and still covers it where they meet.
    const Vec2 back = positionOf("back"), front = positionOf("front"), later = positionOf("later");
    EXPECT_TRUE(near(at((back + front) * 0.5f), toRgb(colorOf("front"))));
    // "later" has the order of "back" and was made after it.
    EXPECT_TRUE(near(at(Vec2{later.x + 0.3f, later.y - 0.3f}), toRgb(colorOf("later"))));
    // Where nothing covers it, "back" shows its own tint of the white square.
    EXPECT_TRUE(near(at(Vec2{back.x + 0.6f, back.y + 0.6f}), toRgb(colorOf("back"))));
}

TEST_F(SandboxScreenshot, HalfTransparentWhiteMixesWithTheBackground) {
    const Rgb bg = background();
    const float a = colorOf("halfalpha").a;
    const Rgb expected{int(std::lround(255 * a + bg.r * (1 - a))), int(std::lround(255 * a + bg.g * (1 - a))),
                       int(std::lround(255 * a + bg.b * (1 - a)))};
    EXPECT_TRUE(near(at(positionOf("halfalpha")), expected));
}

TEST_F(SandboxScreenshot, ATurnedSpriteLeavesItsOldCornerAndReachesPastItsOldEdge) {
    const GameObject* turned = harness.find("turned");
    const Vec2 c = turned->position().xy();
    const float half = turned->getComponent<SpriteRenderer>()->sprite.boundsSize().x * turned->lossyScale().x / 2;
    ASSERT_NE(turned->rotation(), 0.0f);
    // Turned by 45 degrees: the unturned corner is empty, the point above the old top edge is
    // covered (the diamond's tip reaches half * sqrt 2).
    EXPECT_TRUE(near(at(c + Vec2{half * 0.9f, half * 0.9f}), background()));
    EXPECT_TRUE(near(at(c + Vec2{0, half * 1.3f}), toRgb(colorOf("turned"))));
}

TEST_F(SandboxScreenshot, GlowPowerOneLightsTheSpriteAndAHaloThatPowerZeroDoesNotHave) {
    const auto* plain = harness.find("plain")->getComponent<SpriteRenderer>();
    const auto* glowing = harness.find("glowing")->getComponent<SpriteRenderer>();
    EXPECT_EQ(plain->getFloat(SpriteRenderer::GLOW_POWER), 0.0f);
    EXPECT_EQ(glowing->getFloat(SpriteRenderer::GLOW_POWER), 1.0f);
    // Both share the material file; the glowing one changed only its own copy.
    EXPECT_EQ(plain->sharedMaterial(), glowing->sharedMaterial());
    const float radius = plain->worldBounds().width / 2;
    for (const Vec2 offset : {Vec2{0, -radius * 0.75f}, Vec2{radius * 1.02f, 0}, Vec2{0, -radius * 1.05f}}) {
        const Rgb p = at(positionOf("plain") + offset), g = at(positionOf("glowing") + offset);
        EXPECT_GT(brightness(g), brightness(p) + 30) << offset.x << " " << offset.y;
    }
    EXPECT_TRUE(near(at(positionOf("plain") + Vec2{radius * 1.02f, 0}), background()));
}

TEST_F(SandboxScreenshot, LatinAndCyrillicTextBothLeaveGlyphsOfTheirColour) {
    for (const char* name : {"latin", "cyrillic"}) {
        const Vec2 c = positionOf(name);
        int inked = 0;
        for (float x = -3; x <= 3; x += 0.02f) {
            const Rgb p = at(c + Vec2{x, 0.05f});
            if (!near(p, background(), 40)) ++inked;
        }
        EXPECT_GT(inked, 40) << name;
    }
}

TEST_F(SandboxScreenshot, TheBurstIsInTheAirAndTheMeshShowsItsPicture) {
    const auto* burst = harness.find("burst")->getComponent<ParticleSystem>();
    ASSERT_GT(burst->particleCount(), 0u);
    int lit = 0;
    for (float x = -1; x <= 1; x += 0.1f)
        for (float y = -1; y <= 1; y += 0.1f)
            if (brightness(at(positionOf("burst") + Vec2{x, y})) > brightness(background()) + 60) ++lit;
    EXPECT_GT(lit, 5);
    EXPECT_FALSE(near(at(positionOf("mesh")), background(), 20));
    // Outside the trapezoid's narrow top corners the background shows.
    EXPECT_TRUE(near(at(positionOf("mesh") + Vec2{1.15f, 1.25f}), background()));
}

} // namespace
