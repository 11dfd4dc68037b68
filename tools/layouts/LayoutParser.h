#pragma once
// Reads one level's layout source: a few keywords per board and a small text grid per layer.
//
//   ; comment
//   board Title of the board
//   dialog_before name          (optional)
//   dialog_after name           (optional)
//   ispy id mode [transparent] [color r g b]   (optional)
//   step sx sy                  cells per grid column and per grid line (default 3 4: half tiles)
//   layer [ox oy]               a new layer on top, its grid moved by ox, oy cells
//   #.#.#.#
//   .......
//
// In a grid '#' marks the top left corner of a tile; '.' and ' ' are empty. All layers of a board
// share one origin, so a '#' one column further right in the layer above sits sx cells further right.
// With "step 6 8" every character is one whole tile, so a layer reads as a picture of its tiles; a
// layer offset of 3 4 then sets it half a tile across, 2 0 a third of a tile to the right.
#include "tools/layouts/BoardSource.h"

#include <string>

namespace layouts {

class LayoutParser {
public:
    // Fills level.boards; false with a message naming the line on any error.
    static bool parse(const std::string& text, LevelSource& level, std::string& error);
};

} // namespace layouts
