#pragma once

#include <map>
#include <string>
#include <vector>

// The "Pictures the game names" table of the art README, expanded: a row may name a numbered
// run (`gfx/tile/tile01` .. `gfx/tile/tile44`) or sets in braces (`gfx/ui/flag_{en,fr}`), and
// carries the picture's game size and what its edge must be.
class PictureTable {
public:
    enum class Edge { Any, Clear, Solid };
    struct Row {
        int w = 0;
        int h = 0;
        Edge edge = Edge::Any;
    };

    // Reads the README; rows it cannot read go to `errors` (one line each).
    bool load(const std::string& readmePath, std::vector<std::string>& errors);
    const std::map<std::string, Row>& pictures() const { return mPictures; }

    // "a{b,c}d{e,}" -> abde, abd, acde, acd; an unclosed brace leaves the text as it is.
    static std::vector<std::string> expandBraces(const std::string& pattern);

private:
    std::map<std::string, Row> mPictures;
};
