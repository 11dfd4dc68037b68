#include "game/model/Tile.h"

#include "common/Xml.h"

namespace model {

std::string Tile::uid2name(int32_t uid) {
    std::string name(PREFIXBODY);
    name += PREFIXDELIMITER;
    name += std::to_string(uid);
    return name;
}

int32_t Tile::name2uid(std::string_view nameStr) {
    if (!nameStr.starts_with(PREFIXBODY)) return 0;
    const size_t colon = nameStr.find(PREFIXDELIMITER);
    if (colon == std::string_view::npos) return 0;
    // "tile:" without a number is a content error; 0 keeps it from matching any tile.
    return common::xml::toInt(nameStr.substr(colon + 1)).value_or(0);
}

} // namespace model
