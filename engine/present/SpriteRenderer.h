#pragma once
// Draws a sprite at its object: pivot on the object's position, turned and scaled with it
// (a negative scale mirrors, like flipX/flipY), tinted by color (alpha included) and by the
// material's colour, glowing by the material float "_GlowPower".
//
// In a file:
//   <component type="SpriteRenderer" sprite="gfx/tile/tile07" pixelsPerUnit="100" pivot="0.5 0.5"
//              rect="0 0 170 220" color="1 1 1 0.5" sortingOrder="100" flipX="false"
//              material="material/glow" floats="_GlowPower 1"/>
//
// A sliced sprite (drawMode 1) is drawn at `size` world units whatever its picture's size: the
// picture's corners (border: left bottom right top, in game pixels) keep their size, its edges
// stretch along and its middle both ways, so a panel or a speech bubble fits any text.
//   <component type="SpriteRenderer" sprite="gfx/ui/bubble_left" drawMode="1" size="6 3"
//              border="60 80 60 50"/>
#include <memory>
#include <string_view>

#include "engine/present/Drawable.h"
#include "engine/present/Material.h"
#include "engine/present/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    static constexpr const char* GLOW_POWER = "_GlowPower";
    enum class DrawMode { Simple = 0, Sliced = 1 };
    // Corner sizes of a sliced picture in game pixels.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Border&) const = default;
    };

    Sprite sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size;     // world units at scale 1, for a sliced sprite
    Border border; // game pixels, for a sliced sprite

    static void describe(ComponentFields<SpriteRenderer>& f);

    // The material every renderer naming it shares (null: plain drawing).
    const std::shared_ptr<Material>& sharedMaterial() const { return mShared; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material: a copy of the shared one made on first use, so changing
    // it changes this renderer alone.
    Material& material();
    // The material in effect (own copy, else shared; null when neither).
    const Material* activeMaterial() const;
    float getFloat(std::string_view key, float fallback = 0) const;
    void setFloat(std::string_view key, float value) { material().setFloat(key, value); }

    // The drawn rectangle about the pivot in the object's own space (the picture's for a simple
    // sprite, `size` for a sliced one).
    Rect localBounds() const;
    // The sprite's rectangle in the world (the box around it, turned with the object).
    Rect worldBounds() const;

    void draw(DrawContext& ctx) override;
    void addToSignature(FrameSignature& sig) const override;

private:
    void drawSliced(DrawContext& ctx, const render::Texture* tex, const Color& c);
    std::shared_ptr<Material> mShared;
    std::shared_ptr<Material> mOwn;
};

} // namespace engine
