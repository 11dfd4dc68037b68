#pragma once

#include <string>

namespace tilegen {

// One tile picture: a thick ivory block seen from the upper right. The picture is 170 x 220
// game pixels; the top face is the rectangle (25, 9, 136, 186), the base (9, 25, 136, 186), so
// the block's sides show on its left and below, and a teal back layer runs along the bottom.
// Every face picture is a whole tile, because the board swaps the whole picture.
class TileArt {
public:
    static constexpr double kWidth = 170;
    static constexpr double kHeight = 220;

    // The standard set, and the high-contrast one: deep inks, heavier lines and a darker rim
    // (see ContrastStyle). The selection and hint marks serve both.
    enum class Set { Standard, Contrast };

    static std::string blank();
    static std::string face(int face, Set set = Set::Standard); // 1..44
    static std::string unknown(Set set = Set::Standard);        // the hidden face: a lattice back
    static std::string selection();                             // gold glow around the block, clear inside
    static std::string highlight();                             // the hint's soft light on the top face

private:
    static std::string block(const std::string& topFaceContent, Set set);
};

} // namespace tilegen
