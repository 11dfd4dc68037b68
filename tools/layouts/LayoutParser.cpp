/*
 * Reads a level's layout text line by line into boards and tiles. A board line starts a board, a
 * layer line opens a grid, and the rows after it add a tile for each '#'; other keywords set
 * properties of the latest board. Step, offset and row number carry over from line to line, so the
 * order of lines matters. The first bad line ends the parse, leaving the level partly filled.
 */
#include "tools/layouts/LayoutParser.h"

#include <sstream>

namespace layouts {
namespace {

const char* const ISPY_MODES[] = {"single_normal", "single_silhouette", "pairs_normal", "pairs_identical"};

// Removing '\r' lets files with Windows line ends parse like the others.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

bool isGridLine(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c != '#' && c != '.' && c != ' ') return false;
    return true;
}

bool validMode(const std::string& mode) {
    for (const char* m : ISPY_MODES)
        if (mode == m) return true;
    return false;
}

// The board is touched only after all three values have been read and found in range.
bool readColor(std::istringstream& in, BoardSource& board) {
    int r = -1, g = -1, b = -1;
    if (!(in >> r >> g >> b)) return false;
    for (int v : {r, g, b})
        if (v < 0 || v > 255) return false;
    board.hasColor = true;
    board.colorR = r;
    board.colorG = g;
    board.colorB = b;
    return true;
}

} // namespace

bool LayoutParser::parse(const std::string& text, LevelSource& level, std::string& error) {
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    // Points into level.boards and is taken again after each emplace_back, because growth can move
    // the boards.
    BoardSource* board = nullptr;
    // The default step is half a tile each way, so side by side tiles need '#' in every second
    // column.
    int stepX = 3, stepY = 4;
    int offsetX = 0, offsetY = 0; // cells the current layer's grid is moved by
    int gridRow = -1;             // row inside the current layer; -1 = no layer open
    auto fail = [&](const std::string& what) {
        error = level.name + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        std::string line = trimRight(raw);
        // Skipped lines do not advance gridRow. An empty row inside a layer therefore needs at
        // least one '.', since a row of spaces has been trimmed to nothing.
        if (line.empty() || line[0] == ';') continue;
        if (gridRow >= 0 && isGridLine(line)) {
            for (size_t col = 0; col < line.size(); ++col) {
                // With step 3 x 4 and offset (3, 0), a '#' in column 2 of row 1 becomes a tile at
                // x 3 + 2 * 3 = 9, y 0 + 1 * 4 = 4. Layer numbers start at 0, hence the - 1.
                if (line[col] == '#')
                    board->tiles.push_back(
                        {board->layerCount - 1, offsetX + static_cast<int>(col) * stepX, offsetY + gridRow * stepY});
            }
            ++gridRow;
            continue;
        }
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "board") {
            level.boards.emplace_back();
            board = &level.boards.back();
            board->sourceLine = lineNo;
            std::getline(in >> std::ws, board->title);
            // A step lasts across the layers of one board but not into the next. Closing the grid
            // makes rows invalid until a layer line comes.
            stepX = 3;
            stepY = 4;
            gridRow = -1;
            continue;
        }
        if (!board) return fail("'" + word + "' before the first board");
        if (word == "dialog_before" || word == "dialog_after") {
            std::string name;
            if (!(in >> name)) return fail(word + " needs a dialog name");
            (word == "dialog_before" ? board->dialogBefore : board->dialogAfter) = name;
        } else if (word == "ispy") {
            if (!(in >> board->ispy >> board->ispyMode) || !validMode(board->ispyMode))
                return fail(
                    "ispy needs an id and one of single_normal, single_silhouette, pairs_normal, pairs_identical");
            std::string opt;
            while (in >> opt) {
                if (opt == "transparent")
                    board->transparentIspy = true;
                else if (opt == "color") {
                    if (!readColor(in, *board)) return fail("color needs three values 0..255");
                } else
                    return fail("unknown ispy option '" + opt + "'");
            }
        } else if (word == "step") {
            // Applies to the rows that follow. In the middle of a layer the row number is kept, so
            // the next row is placed as if the new step had held from the top.
            if (!(in >> stepX >> stepY) || stepX < 1 || stepY < 1) return fail("step needs two positive cell counts");
        } else if (word == "layer") {
            offsetX = 0;
            offsetY = 0;
            // A bare layer line fails the first read and keeps offset (0, 0); once the first
            // number is there, the second is required.
            if (in >> offsetX && !(in >> offsetY)) return fail("layer takes no offset or two cell counts");
            if (offsetX < 0 || offsetY < 0) return fail("layer offsets are not negative");
            ++board->layerCount;
            gridRow = 0;
        } else {
            return fail("unknown line '" + line + "'");
        }
    }
    // Reached only at the end of the text, so the message carries the number of the last line.
    if (level.boards.empty()) return fail("no board");
    return true;
}

} // namespace layouts
