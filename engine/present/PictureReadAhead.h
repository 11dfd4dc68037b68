#pragma once
// Pictures the next screen draws first, read on workers while this one is shown: the start-up
// scene names the main menu's background and title, whose files then decode while the game
// starts instead of after the menu's objects are made. Draws nothing; a picture already loaded
// or being read costs nothing.
//
//   <component type="PictureReadAhead" pictures="gfx/back/menu gfx/ui/logo"/>
#include <string>

#include "engine/present/Drawable.h"

namespace engine {

class PictureReadAhead : public Drawable {
public:
    std::string pictures; // resource paths, separated by spaces

    static void describe(ComponentFields<PictureReadAhead>& f);
    void draw(DrawContext& ctx) override;
    void addToSignature(FrameSignature& sig) const override;
};

} // namespace engine
