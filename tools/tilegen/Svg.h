#pragma once

#include <string>

namespace tilegen {

// Small helpers for writing SVG text: numbers with few digits, and the elements the tile
// pictures are made of. Colours are palette references ("@teal") that the bake resolves.
class Svg {
public:
    static std::string num(double v);
    static std::string circle(double cx, double cy, double r, const std::string& fill, const std::string& extra = "");
    static std::string rect(double x, double y, double w, double h, double r, const std::string& fill,
                            const std::string& extra = "");
    static std::string path(const std::string& d, const std::string& fill, const std::string& extra = "");
    // Text centred on (x, y) as its middle; stroke of the same colour emboldens thin glyphs.
    static std::string text(double x, double y, double size, const std::string& family, const std::string& fill,
                            double embolden, const std::string& content, const std::string& anchor = "middle");
    static std::string document(double w, double h, const std::string& body);
};

} // namespace tilegen
