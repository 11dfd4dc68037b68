#pragma once

#include <map>
#include <string>

#include "tools/illusgen/Colour.h"

namespace illus {

// The shared palette file: one "name #RRGGBB use..." per line, '#' lines are comments.
class Palette {
public:
    bool load(const std::string& path);
    // A missing name is a mistake in the generator: it answers a loud magenta and notes it.
    Colour operator[](const std::string& name) const;
    bool complete() const { return mMissing.empty(); }
    const std::string& missing() const { return mMissing; }

private:
    std::map<std::string, Colour> mColours;
    mutable std::string mMissing;
};

} // namespace illus
