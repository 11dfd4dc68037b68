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
    GameMode = Layout::str2mode(node.attribute("mode").value());
    int entry = 0;
    for (const pugi::xml_node obj : node.children("obj")) {
        ++entry;
        const auto px = common::xml::attrFloat(obj, "px");
        const auto py = common::xml::attrFloat(obj, "py");
        const auto rot = common::xml::attrFloat(obj, "rot");
        if (!obj.attribute("name") || !px || !py || !rot) {
            common::logf("ispydata: obj %d (\"%s\"): missing \"name\" or a bad \"px\", \"py\" or \"rot\", skipped",
                         entry, obj.attribute("name").value());
            continue;
        }
        Objects.push_back({obj.attribute("name").value(), {*px, *py}, *rot});
    }
    return !Objects.empty();
}

std::string IspyData::parseObjectName(std::string_view name, bool& second, bool& identical) {
    identical = false;
    second = false;
    if (name.empty()) return {};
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
