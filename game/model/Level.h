#pragma once
// The level being played: its background, the scene after it and its boards in playing order,
// and the level XML in which the shipped levels and the saved game's "level" element are kept.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "game/model/Layout.h"

namespace model {

class Level {
public:
    // The most layouts a level is read with: a level's best results have sixteen slots.
    static constexpr int32_t MAXLAYOUTS = 16;

    Level();

    // Layouts[CurrentLayoutIndex] when the index lies in range, null otherwise.
    Layout* currentLayout() const;

    // No layouts, index -1, names ""; CutScene stays.
    void clear();
    // Appends an empty layout and makes it current.
    Layout& addLayout();
    // Removes the current layout, keeps at least one and the index in range.
    void removeCurrentLayout();

    // Reads the text resource "levelmobile/" + levelName; afterwards LevelName and BackGround
    // are levelName whatever the file said. A missing resource leaves the level cleared.
    bool loadFromFile(const std::string& levelName);
    // Clears, then reads a document whose root is "level". source names the text in log lines.
    bool loadFromXmlData(std::string_view text, std::string_view source = "level");
    // Appends the layouts of a "level" element and takes its attributes; true unless the index
    // ends up -1. Malformed content (a tile without "layer", "x" or "y", a bad number, a tile
    // outside the grid, on a negative layer or on another tile of its layer, a bad flag or
    // colour) and more than a board holds (MAXLAYOUTS layouts, Layout::MAXLAYERS layers,
    // Layer::MAXTILES tiles in a layer) is logged in one line and leaves the level cleared,
    // answering false.
    bool loadFromXmlData(const pugi::xml_node& levelNode, std::string_view source = "level");

    // Fills the open "level" element (the caller closes it).
    void saveToXml(pugi::xml_node& levelElement) const;
    // The whole document, handed to the active file store under filename.
    bool saveToFile(const std::string& filename) const;

    std::string LevelName;
    std::string BackGround;
    std::string CutScene;
    std::vector<std::unique_ptr<Layout>> Layouts; // boards in playing order
    int32_t CurrentLayoutIndex = 0;               // -1 = none
};

} // namespace model
