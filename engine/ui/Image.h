#pragma once
// A picture over the element's rectangle, tinted by its colour; with no picture, a plain
// rectangle of the colour. preserveAspect fits the picture inside the rectangle at its own
// aspect, about the pivot. A sliced image (type 1) keeps the picture's corners (border: left
// bottom right top, in the picture's game pixels, drawn as as many canvas units) at their size
// and stretches its edges and middle, so one panel picture serves a panel of any size.
//
// In a file:
//   <component type="Image" picture="gfx/ui/panel" color="1 1 1 0.8" raycastTarget="false"/>
//   <component type="Image" picture="gfx/ui/panel" type="1" border="40 40 40 40"/>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1 };
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    std::string picture;
    bool preserveAspect = false;
    Type type = Type::Simple;
    Border border;

    static void describe(ComponentFields<Image>& f);

    void setPicture(std::string_view path) { picture = std::string(path); }
    // What is drawn: a control's own look (hover, press, disabled) wins over the picture.
    const std::string& displayedPicture() const { return mOverride.empty() ? picture : mOverride; }
    void setOverridePicture(std::string_view path) { mOverride = std::string(path); }

    void draw(UiDrawContext& ctx) override;
    void hashInto(uint64_t& h) const override;

private:
    void drawSliced(UiDrawContext& ctx, const render::Texture* tex, Rect r) const;
    std::string mOverride;
};

} // namespace engine
