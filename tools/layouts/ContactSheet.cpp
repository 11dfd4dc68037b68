/*
 * Paints all boards into one cairo image, a row per level and a column per board, and saves it as
 * PNG. The image is sized from the longest level before anything is drawn. Each box gets its
 * background, then its tiles, then a label, and tiles are painted in list order, so boards should
 * already be in drawing order or lower tiles may cover upper ones.
 */
#include "tools/layouts/ContactSheet.h"

#include <cairo.h>

#include <algorithm>

namespace layouts {
namespace {

constexpr double SCALE = 2.2;  // pixels per cell
// The 120 x 80 grid takes 264 x 176 pixels at SCALE. The box leaves 18 pixels at each side, 24
// above and 32 below, where the label goes; a larger SCALE needs a larger box.
constexpr double CELL_W = 300; // one board's box
constexpr double CELL_H = 232;
constexpr double LABEL_W = 70;   // level name column
constexpr double SHIFT_X = 0.70; // one layer up, in cells (the tile picture's 16 pixels)
constexpr double SHIFT_Y = 0.69;

struct Rgb {
    double r, g, b;
};
constexpr Rgb LAYER_COLORS[] = {
    {0.96, 0.93, 0.85}, {0.72, 0.88, 0.84}, {0.45, 0.75, 0.66}, {0.95, 0.78, 0.38}, {0.93, 0.52, 0.45}};

void drawBoard(cairo_t* cr, const BoardSource& board, double left, double top) {
    for (const TileSource& t : board.tiles) {
        // Layers past the end of the table share its last colour.
        const Rgb c = LAYER_COLORS[std::min<size_t>(static_cast<size_t>(t.layer), std::size(LAYER_COLORS) - 1)];
        // Higher layers move right and up. A tile at (57, 36) on layer 2 is drawn at cell (58.4,
        // 34.62), about 128 and 76 pixels from the grid's corner.
        const double x = left + (t.x + t.layer * SHIFT_X) * SCALE;
        const double y = top + (t.y - t.layer * SHIFT_Y) * SCALE;
        const double w = TILE_W * SCALE;
        const double h = TILE_H * SCALE;
        // The darker side goes down first, shifted left and down by 0.6 of a cell, so the face
        // leaves just its left and bottom edges showing.
        cairo_rectangle(cr, x - 0.6 * SCALE, y + 0.6 * SCALE, w, h);
        cairo_set_source_rgb(cr, c.r * 0.6, c.g * 0.6, c.b * 0.6);
        cairo_fill(cr);
        // The half pixel inset keeps the 0.8 wide outline inside the tile's own footprint. The
        // fill preserves the path so that the stroke can reuse it.
        cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.2, 0.17, 0.15);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

} // namespace

bool ContactSheet::draw(const std::vector<LevelSource>& levels, const std::string& pngPath, std::string& error) {
    // Starting at one column, with at least one row below, gives an empty level list a valid 370 x
    // 232 image.
    size_t columns = 1;
    for (const LevelSource& level : levels) columns = std::max(columns, level.boards.size());
    const int width = static_cast<int>(LABEL_W + CELL_W * static_cast<double>(columns));
    const int height = static_cast<int>(CELL_H * static_cast<double>(std::max<size_t>(1, levels.size())));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.16, 0.30, 0.33);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    for (size_t row = 0; row < levels.size(); ++row) {
        const LevelSource& level = levels[row];
        const double top = CELL_H * static_cast<double>(row);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 26);
        cairo_move_to(cr, 12, top + CELL_H / 2);
        cairo_show_text(cr, level.name.c_str());
        for (size_t col = 0; col < level.boards.size(); ++col) {
            const BoardSource& board = level.boards[col];
            const double left = LABEL_W + CELL_W * static_cast<double>(col);
            cairo_rectangle(cr, left + 4, top + 4, CELL_W - 8, CELL_H - 8);
            cairo_set_source_rgb(cr, 0.22, 0.38, 0.41);
            cairo_fill(cr);
            drawBoard(cr, board, left + (CELL_W - GRID_W * SCALE) / 2, top + 24);
            const std::string label = level.name + "." + std::to_string(col + 1) + "  " + board.title + "  " +
                                      std::to_string(board.tiles.size()) + " tiles, " +
                                      std::to_string(board.layerCount) +
                                      (board.layerCount == 1 ? " layer" : " layers") +
                                      (board.ispy.empty() ? "" : "  [" + board.ispyMode + "]");
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_set_font_size(cr, 11);
            cairo_move_to(cr, left + 10, top + CELL_H - 12);
            cairo_show_text(cr, label.c_str());
        }
    }
    cairo_destroy(cr);
    // Cairo keeps the first error in the surface and turns later drawing into no-ops, so this
    // status also reports a surface that could not be created.
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + pngPath + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace layouts
