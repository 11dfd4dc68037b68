#pragma once
// Text in the world (the level numbers beside the map's level sprites, the sandbox's labels).
// The text is laid out in lines of `size` world units and rasterised at the pixel height it
// covers on the output, so it stays sharp at any window size. anchor is the point of the text's
// box that sits on the object's position, 0..1 from its bottom-left corner.
//
// With a width, lines break at spaces to stay inside it (a newspaper's sentence in its band);
// with a height as well, the text is made smaller, down to minSize, until its lines fit the box
// (a title that is longer in one language than in another). Both are world units at scale 1.
//
//   <component type="TextMesh" text="Level 3" font="DejaVuSans-Bold" size="0.5" color="#ffffff"
//              anchor="0.5 0.5" alignment="1" sortingOrder="10"/>
//   <component type="TextMesh" text="..." size="0.4" width="5.5" height="0.8" minSize="0.2"/>
#include <string>
#include <vector>

#include "engine/present/Drawable.h"

namespace engine {

class TextMesh : public Drawable {
public:
    enum class Alignment { Left = 0, Center = 1, Right = 2 };

    std::string text;
    std::string font = "DejaVuSans";
    float size = 0.5f; // world units per line
    Color color;
    Vec2 anchor{0.5f, 0.5f};
    Alignment alignment = Alignment::Center;
    float width = 0;   // 0: lines break only at '\n'
    float height = 0;  // 0: never made smaller
    float minSize = 0; // the smallest size a fixed box may bring the text to

    // The lines as drawn and the line size they are drawn at (size, or less to fit the box).
    struct Layout {
        std::vector<std::string> lines;
        float size = 0;
        float widest = 0; // world units at scale 1
        float blockHeight = 0;
    };
    const Layout& layout() const;

    static void describe(ComponentFields<TextMesh>& f);

    void draw(DrawContext& ctx) override;
    void addToSignature(FrameSignature& sig) const override;

private:
    mutable Layout mLayout;
    mutable std::string mLaidOut; // what mLayout was made from
};

} // namespace engine
