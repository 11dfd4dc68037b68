#pragma once
// How a renderer draws: a main texture, a tint, the blending and named float parameters
// ("_GlowPower"). Materials are resources ("material/ispy_out", a file
// content/material/ispy_out.xml):
//
//     <material mainTexture="gfx/back/01" blend="alpha" glow="halo">
//       <float name="_GlowPower" value="0"/>
//     </material>
//
// A loaded material is shared by every renderer that names it; a renderer that changes a value
// gets its own copy first (see SpriteRenderer::material()), so each map sprite glows alone.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

class Material {
public:
    enum class Blend { Alpha = 0, Additive = 1 };
    // How "_GlowPower" shows: a halo added over the picture, or (glow="reveal") the picture's
    // own opacity, 0 unseen to 1 whole, for a picture that fades in over another (a map region
    // coming back).
    enum class Glow { Halo = 0, Reveal = 1 };

    std::string name;        // the resource path it came from, or empty
    std::string mainTexture; // picture resource path, or empty
    Color color;
    Blend blend = Blend::Alpha;
    Glow glow = Glow::Halo;

    // The cached material of a path from the current engine's resources; null (logged once)
    // when it is missing or unreadable.
    static std::shared_ptr<Material> load(std::string_view path);
    // Reads a material file's text; nullopt with a log line naming what is wrong.
    static std::optional<Material> parse(std::string_view xml, std::string_view name);

    bool hasFloat(std::string_view key) const { return mFloats.find(key) != mFloats.end(); }
    float getFloat(std::string_view key, float fallback = 0) const;
    void setFloat(std::string_view key, float value);
    const std::map<std::string, float, std::less<>>& floats() const { return mFloats; }

private:
    std::map<std::string, float, std::less<>> mFloats;
};

} // namespace engine
