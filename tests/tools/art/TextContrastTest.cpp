// Every picture that a label or a line of dialog is written on must keep that text readable:
// at least 4.5 : 1 between the text colour and the picture in the whole text area. Pictures
// that are partly transparent are judged over a white and over a black ground, the worst of
// both counts, since the game may lay them over anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BakedImage.h"
#include "tools/artbake/Palette.h"

namespace {

double channel(double v) {
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double ratio(double la, double lb) {
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// Pixels per game pixel of a baked picture, from the manifest; 0 when it is not there.
double scaleOf(const std::string& picture) {
    std::ifstream in(std::string(TEST_BAKED_DIR) + "/pictures.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        std::string name;
        int w = 0, h = 0;
        double scale = 0;
        if (std::getline(f, name, '\t') && name == picture && (f >> w >> h >> scale)) return scale;
    }
    return 0;
}

struct Case {
    const char* picture;
    double x, y, w, h; // the text area in game pixels
    const char* text;  // palette name of the text colour
};

// The text areas the art README gives for each picture.
const Case kCases[] = {
    {"gfx/ui/button/wide_teal_normal", 40, 17, 204, 36, "light"},
    {"gfx/ui/button/wide_teal_hover", 40, 17, 204, 36, "light"},
    {"gfx/ui/button/wide_teal_pressed", 37, 20, 204, 36, "light"},
    {"gfx/ui/button/wide_gold_normal", 40, 17, 204, 36, "ink"},
    {"gfx/ui/button/wide_gold_hover", 40, 17, 204, 36, "ink"},
    {"gfx/ui/button/wide_gold_pressed", 37, 20, 204, 36, "ink"},
    {"gfx/ui/panel", 60, 18, 600, 44, "light"},
    {"gfx/ui/panel", 36, 92, 644, 340, "ink"},
    {"gfx/ui/panel_small", 60, 18, 400, 44, "light"},
    {"gfx/ui/panel_small", 36, 92, 444, 180, "ink"},
    {"gfx/ui/hint_panel", 30, 24, 256, 80, "ink"},
    {"gfx/ui/bubble_left", 52, 34, 456, 144, "ink"},
    {"gfx/ui/bubble_right", 52, 34, 456, 144, "ink"},
    {"gfx/ui/input_field", 26, 16, 388, 40, "ink"},
    {"gfx/ui/input_field_focus", 26, 16, 388, 40, "ink"},
    {"gfx/ui/click_to_continue", 76, 12, 308, 40, "light"},
    {"gfx/ui/label_plate", 24, 12, 192, 24, "light"},
};

TEST(TextContrast, TextAreasKeepTheirTextReadable) {
    artbake::Palette palette;
    std::string error;
    ASSERT_TRUE(palette.loadFile(std::string(TEST_CONTENT_DIR) + "/art/palette.txt", error)) << error;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.picture) + " with " + c.text);
        const auto text = palette.find(c.text);
        ASSERT_TRUE(text.has_value());
        const double lt = luminance(text->r, text->g, text->b);
        BakedImage img;
        ASSERT_TRUE(img.load(std::string(TEST_BAKED_DIR) + "/" + c.picture + ".png"));
        const double k = scaleOf(c.picture);
        ASSERT_GT(k, 0) << "not in the manifest";
        size_t checked = 0, short_ = 0;
        for (int y = static_cast<int>(c.y * k); y < static_cast<int>((c.y + c.h) * k); ++y) {
            for (int x = static_cast<int>(c.x * k); x < static_cast<int>((c.x + c.w) * k); ++x) {
                ASSERT_TRUE(x < img.width() && y < img.height()) << "text area outside the picture";
                const auto p = img.at(x, y);
                const double a = p.a / 255.0;
                for (double ground : {0.0, 255.0}) {
                    const double bg = ground * (1 - a);
                    ++checked;
                    if (ratio(lt, luminance(p.r * a + bg, p.g * a + bg, p.b * a + bg)) < 4.5) ++short_;
                }
            }
        }
        ASSERT_GT(checked, 0u);
        // At most 2 % may fall short: the anti-aliased edge of a rim or a highlight stroke.
        EXPECT_LE(short_ * 50, checked) << short_ << " of " << checked << " pixels under 4.5 : 1";
    }
}

} // namespace
