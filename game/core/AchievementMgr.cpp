/*
 * Holds a state from 0 to 2 for each name in a fixed list and writes it to and reads it from XML.
 * The constructor's clear() puts every name in the map, and nothing adds others later, so a failed
 * lookup means an unknown name.
 */
#include "game/core/AchievementMgr.h"

#include <strings.h>

#include "common/Log.h"
#include "common/Xml.h"

namespace core {

AchievementMgr::AchievementMgr() { clear(); }

void AchievementMgr::reach(std::string_view name, bool justReached) {
    const auto it = mReached.find(name);
    if (it == mReached.end()) return;
    const int target = justReached ? 1 : 2;
    // On state 1, a call with justReached false gives 2; on state 2, a call with it true changes
    // nothing.
    if (it->second < target) it->second = target;
}

bool AchievementMgr::isJustReached(std::string_view name) const { return state(name) == 1; }

bool AchievementMgr::isReached(std::string_view name) const {
    const int s = state(name);
    return s == 1 || s == 2;
}

int AchievementMgr::state(std::string_view name) const {
    const auto it = mReached.find(name);
    return it == mReached.end() ? 0 : it->second;
}

void AchievementMgr::clear() {
    for (const char* name : Achievements) mReached[name] = 0;
}

void AchievementMgr::saveToXml(pugi::xml_node& parent) const {
    for (const char* name : Achievements) {
        pugi::xml_node e = parent.append_child("achievement");
        common::xml::setAttr(e, "name", std::string_view(name));
        common::xml::setAttr(e, "reached", int64_t{state(name)});
    }
}

// Assigns instead of raising, so a state can go down here. Names that the XML does not mention
// keep their present state: call clear() first for a fresh start. Of two elements with one name,
// the later wins.
void AchievementMgr::loadFromXml(const pugi::xml_node& node) {
    for (const pugi::xml_node e : node.children("achievement")) {
        if (!e.attribute("name") || !e.attribute("reached")) continue;
        const auto it = mReached.find(std::string_view(e.attribute("name").value()));
        if (it == mReached.end()) continue;
        const char* reached = e.attribute("reached").value();
        // The words are accepted beside the numbers; "true" gives 1, so it still counts as just
        // reached.
        if (strcasecmp(reached, "true") == 0) {
            it->second = 1;
        } else if (strcasecmp(reached, "false") == 0) {
            it->second = 0;
        } else if (const auto v = common::xml::toInt(reached); v && *v >= 0 && *v <= 2) {
            it->second = *v;
        } else {
            // Not a state: reading it as open keeps the achievement reachable again.
            common::logf("AchievementMgr: state \"%s\" of %s is not 0, 1 or 2; read as 0", reached, it->first.c_str());
            it->second = 0;
        }
    }
}

} // namespace core
