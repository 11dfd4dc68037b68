#pragma once
// A texture over the element's rectangle, showing only the part uvRect names (0..1, origin at
// the bottom left): a cool-down fill shows (0, 0, p, 1) in a rectangle p of its full width,
// so the picture is revealed from the left without being stretched. The texture is a picture
// resource or a key put into the texture cache at run time (a downloaded banner).
//
// In a file:
//   <component type="RawImage" texture="gfx/ui/cooldown_fill" uvRect="0 0 0.5 1"/>
#include <string>

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};

    static void describe(ComponentFields<RawImage>& f);

    void draw(UiDrawContext& ctx) override;
    void hashInto(uint64_t& h) const override;
};

} // namespace engine
