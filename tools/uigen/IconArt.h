#pragma once

#include <string>

namespace uigen {

// The signs on the round buttons, drawn round (0, 0) in a box of about 44 x 44 game pixels with
// the same stroke weight as the tile faces, so buttons and tiles read as one set. `ink` is the
// colour of the sign (a palette reference).
class IconArt {
public:
    // menu, shuffle, hint, skip, play, instructions, difficulty, quit, walkthrough, moregames,
    // close, undo; "" for an unknown name.
    static std::string sign(const std::string& name, const std::string& ink);
};

} // namespace uigen
