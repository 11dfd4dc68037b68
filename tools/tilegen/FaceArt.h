#pragma once

#include <string>

namespace tilegen {

// The 44 faces, drawn on the tile's top face (25, 9, 136, 186):
//   1-9 dots, 10-18 bamboo, 19-27 characters, 28-31 winds (east, south, west, north),
//   32-34 dragons (red, green, white), 35-38 flowers (plum, orchid, chrysanthemum, bamboo),
//   39-42 seasons (spring, summer, autumn, winter), 43 fish (the brook), 44 house (the town).
// Suits and winds carry their index (number or compass letter) in the upper-left corner.
class FaceArt {
public:
    // indexSize: the corner index's font size in game pixels.
    static std::string draw(int face, double indexSize = 30);
    // The corner index of a face, empty for faces without one.
    static std::string index(int face);

private:
    static std::string dots(int n);
    static std::string bamboo(int n);
    static std::string characters(int n);
    static std::string wind(int w);
    static std::string dragon(int d);
    static std::string flower(int f);
    static std::string season(int s);
    static std::string fish();
    static std::string house();
};

} // namespace tilegen
