#pragma once

#include <string>

namespace illus {

// An sRGB colour with components in 0..1; mixing happens in these components, which is
// what a painter mixing flat colours expects.
struct Colour {
    double r = 0, g = 0, b = 0;

    static Colour fromHex(const std::string& hex);
    std::string hex() const;
    Colour mix(const Colour& o, double t) const;
    double luminance() const;
    // Toward white or black keeping the hue; used for highlight and shade bands.
    Colour lighter(double t) const;
    Colour darker(double t) const;
};

} // namespace illus
