/*
 * Builds the XML text for the layout tool: one document per level, and one that lists the levels
 * in the order given. Both functions grow a pugixml tree in memory and pass it to toText, so they
 * share indentation and encoding. The main program compares the returned text with the file on
 * disk, so a change to attribute order or formatting here makes the existing files count as stale.
 */
#include "tools/layouts/LevelWriter.h"

#include <pugixml.hpp>

#include <sstream>

namespace layouts {
namespace {

std::string toText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace

std::string LevelWriter::levelXml(const LevelSource& level) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("level");
    root.append_attribute("currentlayout") = 0;
    root.append_attribute("background") = level.name.c_str();
    root.append_attribute("cutscene") = "";
    for (const BoardSource& board : level.boards) {
        pugi::xml_node layout = root.append_child("layout");
        layout.append_attribute("dialog_before") = board.dialogBefore.c_str();
        layout.append_attribute("dialog_after") = board.dialogAfter.c_str();
        layout.append_attribute("ispy") = board.ispy.c_str();
        // Without an ispy id the layout still carries an empty ispy attribute, but the mode,
        // transparency and color attributes are left out.
        if (!board.ispy.empty()) {
            layout.append_attribute("ispymode") = board.ispyMode.c_str();
            layout.append_attribute("transparentispy") = board.transparentIspy ? "true" : "false";
            layout.append_attribute("colorr") = board.colorR;
            layout.append_attribute("colorg") = board.colorG;
            layout.append_attribute("colorb") = board.colorB;
        }
        // Tiles are written in the order the board holds them; nothing is sorted here, so stable
        // output depends on a stable tile list.
        for (const TileSource& t : board.tiles) {
            pugi::xml_node tile = layout.append_child("tile");
            tile.append_attribute("layer") = t.layer;
            tile.append_attribute("x") = t.x;
            tile.append_attribute("y") = t.y;
        }
    }
    return toText(doc);
}

std::string LevelWriter::campaignXml(const std::vector<LevelSource>& levels) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("gameplay");
    for (const LevelSource& level : levels) {
        pugi::xml_node node = root.append_child("level");
        node.append_attribute("name") = level.name.c_str();
        // This counts boards, not tiles: a level with three boards gets the value 3.
        node.append_attribute("mahjongs") = static_cast<int>(level.boards.size());
    }
    return toText(doc);
}

} // namespace layouts
