#pragma once
// Text in the world (the level numbers beside the map's level sprites, the sandbox's labels).
// The text is laid out in lines of `size` world units and rasterised at the pixel height it
// covers on the output, so it stays sharp at any window size. anchor is the point of the text's
// box that sits on the object's position, 0..1 from its bottom-left corner.
//
//   <component type="TextMesh" text="Level 3" font="DejaVuSans-Bold" size="0.5" color="#ffffff"
//              anchor="0.5 0.5" alignment="1" sortingOrder="10"/>
#include <string>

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

    static void describe(ComponentFields<TextMesh>& f);

    void draw(DrawContext& ctx) override;
    void addToSignature(FrameSignature& sig) const override;
};

} // namespace engine
