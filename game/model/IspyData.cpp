/*
 * Writes a hidden-object scene to XML and reads it back through the same attribute names: the mode
 * on the element itself, then one "obj" child per object. The saving and loading methods must
 * change together, or stored objects are skipped on load. parseObjectName() stands apart: it
 * splits a name into base and marks, while the stored name keeps them.
 */
#include "game/model/IspyData.h"

#include "common/Log.h"
#include "common/Xml.h"

namespace model {

void IspyData::saveToXml(pugi::xml_node& node) const {
    namespace xml = common::xml;
    xml::setAttr(node, "mode", Layout::mode2str(GameMode));
    for (const ObjectData& o : Objects) {
        pugi::xml_node obj = node.append_child("obj");
        xml::setAttr(obj, "name", o.Name);
        xml::setAttrFloat(obj, "px", o.Position.x);
        xml::setAttrFloat(obj, "py", o.Position.y);
        xml::setAttrFloat(obj, "rot", o.Rotation);
    }
}

bool IspyData::loadFromXml(const pugi::xml_node& node) {
    Objects.clear();
    // Set even when no object is read and the answer is false; a missing or unknown mode gives
    // SingleNormal.
    GameMode = Layout::str2mode(node.attribute("mode").value());
    int entry = 0;
    for (const pugi::xml_node obj : node.children("obj")) {
        ++entry;
        const char* name = obj.attribute("name").value();
        if (!obj.attribute("name")) {
            common::logf("ispydata: obj %d: missing \"name\", skipped", entry);
            continue;
        }
        // Holds the first attribute that fails, which also ends the loop; the object is then
        // dropped whole instead of being placed at a default 0.
        const char* bad = nullptr;
        float values[3] = {};
        const char* numbers[3] = {"px", "py", "rot"};
        for (int i = 0; i < 3 && !bad; ++i) {
            const auto v = common::xml::attrFloat(obj, numbers[i]);
            if (v) {
                values[i] = *v;
            } else {
                bad = numbers[i];
            }
        }
        if (bad) {
            common::logf("ispydata: obj %d (\"%s\"): \"%s\" missing or not a number, skipped", entry, name, bad);
            continue;
        }
        Objects.push_back({name, {values[0], values[1]}, values[2]});
    }
    return !Objects.empty();
}

std::string IspyData::parseObjectName(std::string_view name, bool& second, bool& identical) {
    identical = false;
    second = false;
    if (name.empty()) return {};
    // The '-' has to go first because it hides the digit: "cup2-" sets identical, then second, and
    // leaves "cup". At most one digit is removed, so "cup12" gives "cup1" with second set.
    if (name.back() == '-') {
        identical = true;
        name.remove_suffix(1);
    }
    if (!name.empty() && (name.back() == '1' || name.back() == '2')) {
        second = name.back() == '2';
        name.remove_suffix(1);
    }
    return std::string(name);
}

} // namespace model
