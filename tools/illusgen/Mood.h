#pragma once

#include <map>
#include <string>

#include "tools/illusgen/Colour.h"
#include "tools/illusgen/Palette.h"

namespace illus {

// The two moods of a place: before a level is finished everything is muted and cooler, the
// same shapes once it is restored carry the palette's full, slightly warmed colours.
class Mood {
public:
    Mood(const Palette& palette, bool done) : mPalette(palette), mDone(done) {}

    bool done() const { return mDone; }
    // A palette colour as this mood shows it.
    // A palette colour as this mood shows it, as "#RRGGBB" text that lives as long as the mood.
    const char* operator()(const std::string& name) const;
    Colour c(const std::string& name) const { return map(mPalette[name]); }
    Colour map(const Colour& colour) const;
    // Stroke attributes of an ink outline; before the restoration the ink is softer too.
    std::string line(double width) const;
    // The raw palette, for what never changes with the mood (outlines).
    const Palette& palette() const { return mPalette; }

private:
    const Palette& mPalette;
    bool mDone;
    mutable std::map<std::string, std::string> mHex;
};

} // namespace illus
