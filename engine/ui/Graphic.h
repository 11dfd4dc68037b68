#pragma once
// The base of every interface element that shows something (images, raw images, texts). It
// covers its object's RectTransform, has a colour with opacity and, when raycastTarget is set,
// catches the pointer: the event system hands pointer events to the topmost such element.
// Controls tint it through a second colour of their own (tint), so the element's colour stays
// what the game set.
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {

class Canvas;
class RectTransform;
struct UiDrawContext;

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    // Set by the control that uses this element as its target (hover, press, disabled).
    Color tint;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour drawn: colour times tint.
    Color drawColor() const;
    // Changes only the opacity: fades keep an element's red, green and blue.
    void setAlpha(float alpha) { color.a = alpha; }

    // Drawn and hit only while active, enabled and with an area.
    bool isShown() const;
    // The pointer at this screen point would land on this element.
    bool raycast(Vec2 screen) const;

    virtual void draw(UiDrawContext& ctx) = 0;
    // Everything that decides how it looks, for the painter's change check.
    virtual void hashInto(uint64_t& h) const;

protected:
    template <class T>
    static void describeBase(ComponentFields<T>& f) {
        f.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }
    // Draws a texture (null: plain colour) over a rectangle of the object's own space, with
    // the part of the texture given in 0..1 (origin bottom left).
    void drawQuad(UiDrawContext& ctx, const render::Texture* texture, Rect local, Rect uv, Color c) const;
    static void hashValue(uint64_t& h, float v);
    static void hashText(uint64_t& h, std::string_view s);
};

render::Color toRender(const Color& c);

} // namespace engine
