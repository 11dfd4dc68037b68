/*
 * Fills a map from a text file of named colours and answers lookups from it. Lines that don't fit
 * the pattern are skipped silently, and loading adds to what is held, a repeated name taking the
 * later colour.
 */
#include "tools/illusgen/Palette.h"

#include <fstream>
#include <sstream>

namespace illus {

bool Palette::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string name, hex;
        if (ls >> name >> hex && hex.size() == 7 && hex[0] == '#') mColours[name] = Colour::fromHex(hex);
    }
    return !mColours.empty();
}

Colour Palette::operator[](const std::string& name) const {
    auto it = mColours.find(name);
    if (it != mColours.end()) return it->second;
    if (mMissing.find(name) == std::string::npos) mMissing += name + " ";
    return {1, 0, 1};
}

} // namespace illus
