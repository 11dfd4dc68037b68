#pragma once
// The objects of a hidden-object scene in progress, kept in the saved game so that the scene
// can be rebuilt, and the reading of the marks at the end of an object's name.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "game/model/Geometry.h"
#include "game/model/Layout.h"

namespace model {

class IspyData {
public:
    struct ObjectData {
        std::string Name;      // scene name, marks included
        Float2 Position;       // world position
        float Rotation = 0.0f; // degrees about the view axis, 0 to below 360
    };

    // Fills the element the caller opened ("ispydata").
    void saveToXml(pugi::xml_node& node) const;
    // Empties Objects and reads the element; true if at least one object was read. An "obj"
    // without "name" or with a bad number is logged and skipped.
    bool loadFromXml(const pugi::xml_node& node);

    // The base name of an object: a final '-' marks the identical twin, then a final '1' or '2'
    // which picture of the pair it shows (none counts as the first).
    static std::string parseObjectName(std::string_view name, bool& second, bool& identical);

    Layout::IspyMode GameMode = Layout::IspyMode::SingleNormal;
    std::vector<ObjectData> Objects;
};

} // namespace model
