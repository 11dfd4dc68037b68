#pragma once
// Draws a sprite at its object: pivot on the object's position, turned and scaled with it
// (a negative scale mirrors, like flipX/flipY), tinted by color (alpha included) and by the
// material's colour, glowing by the material float "_GlowPower".
//
// In a file:
//   <component type="SpriteRenderer" sprite="gfx/tile/tile07" pixelsPerUnit="100" pivot="0.5 0.5"
//              rect="0 0 170 220" color="1 1 1 0.5" sortingOrder="100" flipX="false"
//              material="material/glow" floats="_GlowPower 1"/>
#include <memory>
#include <string_view>

#include "engine/present/Drawable.h"
#include "engine/present/Material.h"
#include "engine/present/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    static constexpr const char* GLOW_POWER = "_GlowPower";

    Sprite sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;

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

    // The sprite's rectangle in the world (the box around it, turned with the object).
    Rect worldBounds() const;

    void draw(DrawContext& ctx) override;
    void addToSignature(FrameSignature& sig) const override;

private:
    std::shared_ptr<Material> mShared;
    std::shared_ptr<Material> mOwn;
};

} // namespace engine
