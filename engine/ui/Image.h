#pragma once
// A picture over the element's rectangle, tinted by its colour; with no picture, a plain
// rectangle of the colour. preserveAspect fits the picture inside the rectangle at its own
// aspect, about the pivot.
//
// In a file:
//   <component type="Image" picture="gfx/ui/panel" color="1 1 1 0.8" raycastTarget="false"/>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string picture;
    bool preserveAspect = false;

    static void describe(ComponentFields<Image>& f);

    void setPicture(std::string_view path) { picture = std::string(path); }
    // What is drawn: a control's own look (hover, press, disabled) wins over the picture.
    const std::string& displayedPicture() const { return mOverride.empty() ? picture : mOverride; }
    void setOverridePicture(std::string_view path) { mOverride = std::string(path); }

    void draw(UiDrawContext& ctx) override;
    void hashInto(uint64_t& h) const override;

private:
    std::string mOverride;
};

} // namespace engine
