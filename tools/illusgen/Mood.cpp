/*
 * Shifts palette colours to a mood and hands them out as hex text or ink stroke attributes: an
 * unfinished place is pulled toward grey and blue, a finished one only slightly warmed.
 */
#include "tools/illusgen/Mood.h"

#include <algorithm>
#include <cstdio>

namespace illus {

Colour Mood::map(const Colour& colour) const {
    if (mDone) return colour.mix({1.0, 0.78, 0.45}, 0.05);
    // Keep the value, drain most of the hue, lean toward the dawn blue-grey.
    Colour grey = mPalette["dusk_grey"];
    double k = std::clamp(colour.luminance() / std::max(0.05, grey.luminance()), 0.2, 1.6);
    Colour flat{grey.r * k, grey.g * k, grey.b * k};
    return colour.mix(flat, 0.62).mix(mPalette["dawn_blue"], 0.08);
}

const char* Mood::operator()(const std::string& name) const {
    auto it = mHex.find(name);
    // Later insertions never move a std::map's entries, so the pointer returned stays valid while
    // other names are looked up.
    if (it == mHex.end()) it = mHex.emplace(name, c(name).hex()).first;
    return it->second.c_str();
}

std::string Mood::line(double width) const {
    Colour ink = mPalette["ink"];
    if (!mDone) ink = ink.mix(mPalette["dusk_grey"], 0.35);
    char buf[160];
    std::snprintf(buf, sizeof buf, " stroke='%s' stroke-width='%.1f' stroke-linejoin='round' stroke-linecap='round'",
                  ink.hex().c_str(), width);
    return buf;
}

} // namespace illus
