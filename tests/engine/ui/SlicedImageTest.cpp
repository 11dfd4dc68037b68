// A sliced image keeps its picture's corners at their size and stretches the edges and middle
// over any rectangle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/PictureCodec.h"
#include "engine/present/WorldPainter.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

constexpr uint32_t RED = 0xff0000ff, GREEN = 0x00ff00ff, BLUE = 0x0000ffff;

TEST(SlicedImage, CornersKeepTheirSizeEdgesAndMiddleStretch) {
    // 30 x 30: red corners of 10, green edges, a blue middle.
    platform::Picture p = platform::Picture::filled(30, 30, BLUE);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
            if (edgeX && edgeY)
                p.setPixel(x, y, RED);
            else if (edgeX || edgeY)
                p.setPixel(x, y, GREEN);
        }
    }
    std::string dir = (std::filesystem::temp_directory_path() / "mossbrook-slice-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string file = dir + "/slice.png";
    ASSERT_TRUE(platform::PictureCodec::writePng(p, file));

    Harness h{uitest::uiConfig()};
    ASSERT_TRUE(h.loadScene("controls"));
    h.engine().resources().addPictureFile("test/slice", file);
    GameObject* canvas = h.find("Canvas");
    ASSERT_NE(canvas, nullptr);
    GameObject& o = h.world().createObject("panel", canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.anchoredPosition = {100, 100};
    rt.sizeDelta = {400, 200};
    auto& image = o.addComponent<Image>();
    image.picture = "test/slice";
    image.type = Image::Type::Sliced;
    image.border = {10, 10, 10, 10};
    h.runFrames(1);

    auto renderer = render::Renderer::createOffscreen(1920, 1080);
    ASSERT_NE(renderer, nullptr);
    WorldPainter painter(*renderer);
    painter.paint();
    const platform::Picture shot = renderer->readPixels();
    const Rect r = rt.screenRect();
    const auto at = [&](float x, float y) { return shot.pixel(int(r.x + x), 1080 - 1 - int(r.y + y)) | 0xff; };
    // The corner's size in screen pixels is the border in canvas units.
    const float k = r.width / 400;
    EXPECT_EQ(at(5 * k, 5 * k), RED);
    EXPECT_EQ(at(r.width - 5 * k, r.height - 5 * k), RED);
    EXPECT_EQ(at(r.width / 2, 5 * k), GREEN) << "bottom edge, stretched along";
    EXPECT_EQ(at(5 * k, r.height / 2), GREEN) << "left edge, stretched up";
    EXPECT_EQ(at(r.width / 2, r.height / 2), BLUE);
    // No seam between the slices: every pixel up the middle is the edge's or the middle's.
    for (float y = 1; y < r.height - 1; y += 1) {
        // Green, blue or a blend of the two where they meet; never the black behind.
        const uint32_t c = at(r.width / 2, y);
        EXPECT_GE(int((c >> 16) & 255) + int((c >> 8) & 255), 250) << y;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
