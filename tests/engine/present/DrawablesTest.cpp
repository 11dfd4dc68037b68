// Sprites, materials, meshes and the world painter on small worlds built in the test.
#include <gtest/gtest.h>

#include "common/Log.h"
#include "engine/headless/Harness.h"
#include "engine/present/Material.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/PictureReadAhead.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

// 64 x 64 output, 8 pixels per world unit, the origin in the middle.
class DrawablesTest : public ::testing::Test {
protected:
    // Static because the initializer of h calls it while the fixture is still being constructed.
    static HarnessConfig config() {
        HarnessConfig c;
        c.screenWidth = c.screenHeight = 64;
        return c;
    }
    void SetUp() override {
        GameObject& cam = h.world().createObject("camera");
        cam.setPosition({0, 0, -10});
        auto& camera = cam.addComponent<Camera>();
        // Half the visible height in world units: 8 units over 64 pixels give the 8 pixels per
        // unit that pixelAt relies on.
        camera.orthographicSize = 4;
        camera.background = {0, 0, 0, 1};
        renderer = render::Renderer::createOffscreen(64, 64);
        ASSERT_NE(renderer, nullptr);
        painter = std::make_unique<WorldPainter>(*renderer);
    }
    // Returns the component itself, so a test can go on changing the sprite, colour or order of
    // the object it just made.
    SpriteRenderer& square(const char* name, Vec3 at, Color color, int order = 0) {
        GameObject& o = h.world().createObject(name);
        o.setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>();
        r.sprite = Sprite::load("gfx/sandbox/square"); // 100 game pixels: one unit
        r.color = color;
        r.sortingOrder = order;
        return r;
    }
    // The colour at a world point after painting.
    uint32_t pixelAt(Vec2 world) {
        painter->paint();
        const platform::Picture shot = renderer->readPixels();
        // World y points up and picture rows run down, hence the minus. The point (0.5, 0.5)
        // becomes pixel (36, 28).
        const int x = int(32 + world.x * 8), y = int(32 - world.y * 8);
        // The lowest byte is alpha; forcing it to 255 lets the tests compare colour alone, with
        // expected values that end in ff.
        return shot.pixel(x, y) | 0xff;
    }
    // Members are destroyed in reverse order, so the painter goes before the renderer it was built
    // on, and both go before the world.
    Harness h{config()};
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<WorldPainter> painter;
};

TEST_F(DrawablesTest, PivotAndFlipPlaceTheSpriteAroundItsObject) {
    struct Case {
        Vec2 pivot;
        bool flipX;
        Vec2 covered, empty;
    };
    // A pivot in the bottom-left corner puts the sprite up and to the right of the object;
    // flipping mirrors it about the object.
    for (const Case& c :
         {Case{{0, 0}, false, {0.5f, 0.5f}, {-0.5f, 0.5f}}, Case{{0, 0}, true, {-0.5f, 0.5f}, {0.5f, 0.5f}},
          Case{{1, 1}, false, {-0.5f, -0.5f}, {0.5f, 0.5f}}}) {
        // The square is one unit wide: pivot (0, 0) spreads it over 0..1 on both axes, pivot (1,
        // 1) over -1..0, and flipping the first case moves it to -1..0 in x only.
        SpriteRenderer& r = square("s", {0, 0, 0}, {1, 0, 0, 1});
        r.sprite.pivot = c.pivot;
        r.flipX = c.flipX;
        h.runFrames(1);
        EXPECT_EQ(pixelAt(c.covered), 0xff0000ffu) << c.pivot.x << " flip " << c.flipX;
        EXPECT_EQ(pixelAt(c.empty), 0x000000ffu) << c.pivot.x << " flip " << c.flipX;
        // The square has to go before the next case, whose empty point may be where this one was
        // drawn: (0.5, 0.5) is covered in the first case and must be empty in the second. r is
        // invalid from here on.
        h.world().destroyNow(r.gameObject());
        h.runFrames(1);
    }
}

TEST_F(DrawablesTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    SpriteRenderer& a = square("a", {0, 0, 0}, {1, 1, 1, 1});
    SpriteRenderer& b = square("b", {2, 0, 0}, {1, 1, 1, 1});
    auto shared = Material::load("material/sprite_glow");
    ASSERT_NE(shared, nullptr);
    // Compares pointers: a second load must give the same object, which is what makes the material
    // shared.
    EXPECT_EQ(Material::load("material/sprite_glow"), shared) << "loaded once";
    a.setSharedMaterial(shared);
    b.setSharedMaterial(shared);
    // Writing a value through the renderer gives it a material of its own, so b and the shared
    // material must still read the old value below.
    a.setFloat(SpriteRenderer::GLOW_POWER, 0.75f);
    EXPECT_EQ(a.getFloat(SpriteRenderer::GLOW_POWER), 0.75f);
    EXPECT_EQ(b.getFloat(SpriteRenderer::GLOW_POWER), shared->getFloat(SpriteRenderer::GLOW_POWER));
    EXPECT_EQ(shared->getFloat(SpriteRenderer::GLOW_POWER), 0.0f);
    EXPECT_EQ(Material::load("material/none"), nullptr);
    EXPECT_TRUE(common::Log::contains("Resources: missing material 'material/none'"));
}

TEST_F(DrawablesTest, ARevealGlowIsThePicturesOpacityWithoutAHalo) {
    // A white square on black: hidden at 0, half grey at 0.5, whole at 1, and nothing beyond
    // its edge where a halo would reach.
    SpriteRenderer& r = square("region", {0, 0, 0}, {1, 1, 1, 1});
    auto m = Material::parse(R"(<material glow="reveal"><float name="_GlowPower" value="0"/></material>)", "m");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->glow, Material::Glow::Reveal);
    r.setSharedMaterial(std::make_shared<Material>(*m));
    // Power works as opacity over black: 0.5 gives about 128 of 255, and 1.5 is limited to the
    // same full white as 1.
    const struct {
        float power;
        uint32_t centre;
    } rows[] = {{0, 0x000000ff}, {0.5f, 0x808080ff}, {1, 0xffffffff}, {1.5f, 0xffffffff}};
    for (const auto& row : rows) {
        r.setFloat(SpriteRenderer::GLOW_POWER, row.power);
        const uint32_t centre = pixelAt({0, 0});
        // Only the red byte is compared, with room for rounding in the blend; the picture is grey,
        // so one channel is enough.
        EXPECT_NEAR(double(centre >> 24), double(row.centre >> 24), 2.0) << row.power;
        // x = 0.6 falls in pixel column 36, the first one right of the square, whose edge at 0.5
        // lies exactly at 36. A halo of even one pixel would show here.
        EXPECT_EQ(pixelAt({0.6f, 0}), 0x000000ffu) << row.power;
    }
    // An unknown glow word makes the whole material fail to parse; there is no fallback to a
    // default.
    EXPECT_FALSE(Material::parse(R"(<material glow="bright"/>)", "m").has_value());
}

TEST(MaterialTest, ReadsItsFileAndRefusesBrokenOnes) {
    const auto good = Material::parse(
        R"(<material mainTexture="gfx/back/01" blend="additive" color="1 0.5 0 1"><float name="_GlowPower" value="0.25"/></material>)",
        "m");
    // Has to stop the test on failure, because the lines below dereference the optional.
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->mainTexture, "gfx/back/01");
    EXPECT_EQ(good->blend, Material::Blend::Additive);
    EXPECT_EQ(good->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(good->getFloat("_GlowPower"), 0.25f);
    // The second argument is what a name absent from the material yields.
    EXPECT_EQ(good->getFloat("_Other", 7), 7.0f);
    // In order: wrong root element, unknown blend word, colour that is not numbers, value that is
    // not a number, float without a name, and XML that is cut off.
    for (const char* bad : {"<scene/>", "<material blend=\"glow\"/>", "<material color=\"red\"/>",
                            "<material><float name=\"_GlowPower\" value=\"lots\"/></material>",
                            "<material><float value=\"1\"/></material>", "<material"}) {
        EXPECT_FALSE(Material::parse(bad, "m").has_value()) << bad;
    }
}

TEST_F(DrawablesTest, TheSignatureChangesExactlyWhenSomethingVisibleChanges) {
    SpriteRenderer& s = square("s", {0, 0, 0}, {1, 1, 1, 1});
    GameObject& t = h.world().createObject("t");
    auto& text = t.addComponent<TextMesh>();
    text.text = "12";
    h.runFrames(1);
    painter->paint();
    // Painting records the state it drew, so nothing is due until something visible differs from
    // it.
    EXPECT_FALSE(painter->needsPaint());
    h.runFrames(3);
    EXPECT_FALSE(painter->needsPaint()) << "frames that change nothing";
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on one another and their order matters: the sprite is shown again before
    // its order and glow change, since a change to a hidden sprite would not be visible.
    const std::vector<Change> changes{
        {"moved",
         [&] {
             s.gameObject().setPosition({0.5f, 0, 0});
         }},
        {"recoloured",
         [&] {
             s.color = {1, 0, 0, 1};
         }},
        {"hidden", [&] { s.gameObject().setActive(false); }},
        {"shown", [&] { s.gameObject().setActive(true); }},
        {"reordered", [&] { s.sortingOrder = 3; }},
        {"glowing", [&] { s.setFloat(SpriteRenderer::GLOW_POWER, 1); }},
        {"retexted", [&] { text.text = "13"; }},
        {"resized screen", [&] { h.setScreen(64, 48); }},
    };
    for (const Change& c : changes) {
        c.apply();
        h.runFrames(1);
        EXPECT_TRUE(painter->paintIfChanged()) << c.what;
        // The second call proves that the first one stored the new state; otherwise one change
        // would cause a repaint on every frame.
        EXPECT_FALSE(painter->paintIfChanged()) << c.what << ", painted once";
    }
}

TEST_F(DrawablesTest, AMeshWithIndicesPastItsVerticesIsNotDrawn) {
    GameObject& o = h.world().createObject("mesh");
    auto& m = o.addComponent<MeshRenderer>();
    m.vertices = {{-2, -2, 0}, {2, -2, 0}, {0, 2, 0}};
    m.color = {0, 1, 0, 1};
    m.triangles = {0, 1, 2};
    h.runFrames(1);
    EXPECT_TRUE(m.valid());
    // The origin lies inside the triangle, so this pixel shows whether the mesh was drawn.
    EXPECT_EQ(pixelAt({0, 0}), 0x00ff00ffu) << "plain-coloured triangle";
    // With three vertices the valid indices are 0 to 2. The lists hold one index too high, a count
    // that is not a multiple of three, and a negative index.
    for (const std::vector<int>& bad :
         {std::vector<int>{0, 1, 3}, std::vector<int>{0, 1}, std::vector<int>{-1, 0, 1}}) {
        m.triangles = bad;
        EXPECT_FALSE(m.valid());
        // No frame runs in between: painting looks at the current triangles and leaves the whole
        // mesh out when they are invalid.
        EXPECT_EQ(pixelAt({0, 0}), 0x000000ffu);
    }
}

} // namespace

namespace {

TEST_F(DrawablesTest, ASlicedSpriteCoversItsSizeWhateverItsPicture) {
    // One unit of picture drawn over 5 x 2 units, mirrored and not; its bounds follow.
    for (const bool flip : {false, true}) {
        SpriteRenderer& r = square("s", {0, 0, 0}, {1, 0, 0, 1});
        r.drawMode = SpriteRenderer::DrawMode::Sliced;
        r.size = {5, 2};
        // The borders take 30 of the picture's 100 game pixels on each side, which leaves 40 in
        // the middle to be stretched.
        r.border = {30, 30, 30, 30};
        r.flipX = flip;
        h.runFrames(1);
        const Rect b = r.worldBounds();
        EXPECT_FLOAT_EQ(b.width, 5);
        EXPECT_FLOAT_EQ(b.height, 2);
        // The sprite reaches 2.5 units sideways and 1 unit up and down, so these two points lie
        // just inside opposite corners, while (2.8, 0) and (0, 1.3) lie just outside its edges.
        EXPECT_EQ(pixelAt({2.3f, 0.8f}), 0xff0000ffu) << "corner, flip " << flip;
        EXPECT_EQ(pixelAt({-2.3f, -0.8f}), 0xff0000ffu) << "corner, flip " << flip;
        EXPECT_EQ(pixelAt({0, 0}), 0xff0000ffu) << "middle, flip " << flip;
        EXPECT_EQ(pixelAt({2.8f, 0}), 0x000000ffu) << "beside, flip " << flip;
        EXPECT_EQ(pixelAt({0, 1.3f}), 0x000000ffu) << "above, flip " << flip;
        // No seam between the slices, at an offset that puts their edges between pixels.
        r.gameObject().setPosition({0.37f, 0.21f, 0});
        h.runFrames(1);
        // Painted and read back once for the whole grid; pixelAt would paint again for each of its
        // points.
        painter->paint();
        const platform::Picture shot = renderer->readPixels();
        // After the shift the sprite covers about x 14.96 to 54.96 and y 22.32 to 38.32 in pixels.
        // The scanned range stays inside that, so partly covered edge pixels cannot fail the test.
        for (int y = 24; y <= 37; ++y)
            for (int x = 16; x <= 52; x += 2) EXPECT_EQ(shot.pixel(x, y) | 0xff, 0xff0000ffu) << x << "," << y;
        h.world().destroyNow(r.gameObject());
        h.runFrames(1);
    }
}

TEST_F(DrawablesTest, AWorldTextWrapsInItsWidthAndShrinksToItsBox) {
    GameObject& o = h.world().createObject("t");
    auto& t = o.addComponent<TextMesh>();
    t.text = "The station clock has stopped and the railway may close the line";
    t.size = 0.5f;
    // The layout is worked out from the fields as they stand, so it has to be asked for again
    // after each change below.
    const TextMesh::Layout one = t.layout();
    EXPECT_EQ(one.lines.size(), 1u) << "no width: one line";

    t.width = 6;
    const TextMesh::Layout wrapped = t.layout();
    EXPECT_GT(wrapped.lines.size(), 1u);
    EXPECT_LE(wrapped.widest, 6);
    EXPECT_FLOAT_EQ(wrapped.size, 0.5f) << "no box height: never smaller";

    // A box two lines of the size high: the text gets smaller until it fits.
    const float lineHeight = wrapped.blockHeight / float(wrapped.lines.size());
    t.height = 2 * lineHeight;
    const TextMesh::Layout fitted = t.layout();
    EXPECT_LT(fitted.size, 0.5f);
    EXPECT_LE(fitted.blockHeight, t.height);
    EXPECT_LE(fitted.widest, 6);

    // Not below minSize, even when it then overflows.
    t.minSize = 0.45f;
    // The floor wins over the box: at 0.45 the text still needs more height than two lines at size
    // 0.5.
    const TextMesh::Layout floored = t.layout();
    EXPECT_GE(floored.size, 0.45f);
    EXPECT_GT(floored.blockHeight, t.height);
}

} // namespace

TEST_F(DrawablesTest, APictureFolderTheGameReleasesIsLetGoAtTheNextFrame) {
    SpriteRenderer& r = square("a", {0, 0, 0}, {1, 1, 1, 1});
    painter->paint();
    const size_t loaded = renderer->textures().size();
    ASSERT_GT(loaded, 0u);
    // Disabled first, because a square still being drawn would need its texture again in the very
    // paint that should let it go.
    r.setEnabled(false);
    h.engine().resources().releasePictures("gfx/sandbox/");
    // The release only takes effect here, when the painter next paints; the call above does not
    // touch the renderer's textures itself.
    painter->paint();
    EXPECT_LT(renderer->textures().size(), loaded);
    // A painter of its own (a screenshot's) takes nothing from this one.
    auto small = render::Renderer::createOffscreen(8, 8);
    ASSERT_NE(small, nullptr);
    WorldPainter other(*small);
    other.paint();
    r.setEnabled(true);
    // pixelAt paints, and that brings the released texture back, so the count returns to its
    // earlier value.
    EXPECT_EQ(pixelAt({0, 0}), 0xffffffffu) << "drawn again, loaded again";
    EXPECT_EQ(renderer->textures().size(), loaded);
}

// The start-up scene names the pictures the next screen draws first: they are read on workers
// while it is shown, nothing is drawn for them, and the next screen finds them loaded.
TEST_F(DrawablesTest, PicturesReadAheadForTheNextScreenAreLoadedWithoutBeingDrawn) {
    GameObject& o = h.world().createObject("read_ahead");
    // Names are separated by white space of any length: the two spaces here still give two
    // pictures, as the count of 2 below confirms.
    o.addComponent<PictureReadAhead>().pictures = "gfx/sandbox/square  gfx/ui/fader";
    // This call also paints once, which is what starts the reading that the next line checks.
    EXPECT_EQ(pixelAt({0, 0}), 0x000000ffu) << "nothing drawn";
    EXPECT_TRUE(renderer->textures().prefetching());
    EXPECT_EQ(renderer->textures().size(), 0u);
    // Waiting first makes the result independent of how fast the workers are; the pictures are
    // counted as loaded after the present that follows.
    renderer->textures().waitForCopies();
    renderer->present();
    EXPECT_FALSE(renderer->textures().prefetching());
    EXPECT_EQ(renderer->textures().size(), 2u);
    // Captures just the drawing of the square, so the last check concerns messages logged while it
    // used the picture read ahead.
    common::Log::startCapture();
    square("shown", {0, 0, 0}, {1, 1, 1, 1});
    EXPECT_EQ(pixelAt({0, 0}), 0xffffffffu);
    common::Log::stopCapture();
    EXPECT_EQ(renderer->textures().size(), 2u) << "the square drawn from what was read ahead";
    EXPECT_FALSE(common::Log::contains("TextureCache"));
}
