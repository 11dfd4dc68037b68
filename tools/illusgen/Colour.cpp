/*
 * Converts colours between hex text and 0..1 components and derives tints and shades by linear
 * mixing. lighter() and darker() are mix() with a fixed warm or cool target, and hex() is where
 * values return to 8 bits.
 */
#include "tools/illusgen/Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace illus {

namespace {
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
int nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}
} // namespace

Colour Colour::fromHex(const std::string& hex) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h.erase(0, 1);
    // Anything but six digits gives black; "#FF8000" becomes r 1, g 128/255 = 0.502, b 0.
    if (h.size() != 6) return {};
    auto byte = [&](size_t i) { return (nibble(h[i]) * 16 + nibble(h[i + 1])) / 255.0; };
    return {byte(0), byte(2), byte(4)};
}

std::string Colour::hex() const {
    char buf[8];
    // Clamping comes first because mix() accepts a t outside 0..1, and a component above 1 could
    // need three hex digits.
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(std::lround(clamp01(r) * 255)),
                  static_cast<int>(std::lround(clamp01(g) * 255)), static_cast<int>(std::lround(clamp01(b) * 255)));
    return buf;
}

Colour Colour::mix(const Colour& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

double Colour::luminance() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

Colour Colour::lighter(double t) const { return mix({1.0, 0.99, 0.95}, t); }

// Shade toward a cool dark rather than black, so shadows stay soft.
Colour Colour::darker(double t) const { return mix({0.16, 0.19, 0.25}, t); }

} // namespace illus
