/*
 * Turns the campaign resource into Levels in document order, so a level's position in the vector
 * is its place in the campaign. load() drops bad entries one at a time, and getLevelIndex()
 * searches what is left. Its result therefore counts accepted levels only and can be lower than
 * the entry's place in the document.
 */
#include "game/model/GamePlay.h"

#include "common/Log.h"
#include "common/TextResources.h"
#include "common/Xml.h"

namespace model {
namespace {
constexpr const char* Resource = "gameplaymobile";
}

bool GamePlay::load() {
    Levels.clear();
    const auto text = common::TextResources::load(Resource);
    if (!text) {
        common::logf("%s: campaign resource missing", Resource);
        return false;
    }
    pugi::xml_document doc;
    if (!common::xml::parse(doc, *text, Resource)) return false;
    const pugi::xml_node root = doc.child("gameplay");
    if (!root) {
        common::logf("%s: no root element \"gameplay\"", Resource);
        return false;
    }
    int entry = 0;
    for (const pugi::xml_node node : root.children("level")) {
        // Skipped entries count too, so the number in a log line is the entry's place in the
        // document, starting at 1.
        ++entry;
        const pugi::xml_attribute name = node.attribute("name");
        const auto mahjongs = common::xml::attrInt(node, "mahjongs");
        if (!name || !*name.value()) {
            common::logf("%s: level %d: missing \"name\", skipped", Resource, entry);
        } else if (!mahjongs || *mahjongs < 1) {
            // The map divides a level's stars by its board count: a level needs at least one.
            common::logf("%s: level %d (\"%s\"): \"mahjongs\" is not a positive number: \"%s\", skipped", Resource,
                         entry, name.value(), node.attribute("mahjongs").value());
        } else {
            Levels.push_back({name.value(), *mahjongs});
        }
    }
    return true;
}

// load() keeps repeated names; the scan from the front makes the first one answer.
int32_t GamePlay::getLevelIndex(std::string_view levelName) const {
    for (size_t i = 0; i < Levels.size(); ++i)
        if (Levels[i].Name == levelName) return static_cast<int32_t>(i);
    return -1;
}

} // namespace model
