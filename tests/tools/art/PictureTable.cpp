/*
 * Turns the README's table rows into a map from picture name to size and edge. A row's name is
 * either a brace pattern, expanded recursively, or a numbered run, counted out between its two
 * ends.
 */
#include "PictureTable.h"

#include <fstream>
#include <regex>
#include <sstream>

std::vector<std::string> PictureTable::expandBraces(const std::string& pattern) {
    // The first closing brace after the opening one ends the set, so sets do not nest.
    const size_t open = pattern.find('{');
    const size_t close = open == std::string::npos ? open : pattern.find('}', open);
    if (close == std::string::npos) return {pattern};
    const std::string head = pattern.substr(0, open);
    const std::vector<std::string> tails = expandBraces(pattern.substr(close + 1));
    std::vector<std::string> out;
    // The added comma keeps an empty last choice: getline reads "e," as "e" alone, but "e,," as
    // "e" and "".
    std::istringstream alts(pattern.substr(open + 1, close - open - 1) + ",");
    std::string alt;
    while (std::getline(alts, alt, ',')) {
        for (const auto& t : tails) out.push_back(head + alt + t);
    }
    return out;
}

bool PictureTable::load(const std::string& readmePath, std::vector<std::string>& errors) {
    std::ifstream in(readmePath);
    if (!in) {
        errors.push_back("cannot read " + readmePath);
        return false;
    }
    static const std::regex row(
        R"(^\|\s*`([^`]+)`(?:\s*\.\.\s*`([^`]+)`)?\s*\|\s*(\d+)\s*x\s*(\d+)\s*\|\s*([a-z]*)\s*\|)");
    static const std::regex numbered(R"(^(.*?)(\d+)$)");
    std::string line;
    // The caller's list may already hold errors, so success means that none were added here.
    const size_t before = errors.size();
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        Row r{std::stoi(m[3]), std::stoi(m[4]), Edge::Any};
        const std::string edge = m[5];
        if (edge == "clear") {
            r.edge = Edge::Clear;
        } else if (edge == "solid") {
            r.edge = Edge::Solid;
        } else if (!edge.empty()) {
            // The row is still stored, with Edge::Any, but the error makes the load return false.
            errors.push_back("unknown edge \"" + edge + "\": " + line);
        }
        if (!m[2].matched) {
            for (const auto& name : expandBraces(m[1])) mPictures[name] = r;
            continue;
        }
        std::smatch first, last;
        const std::string a = m[1], b = m[2];
        if (!std::regex_match(a, first, numbered) || !std::regex_match(b, last, numbered) || first[1] != last[1]) {
            errors.push_back("bad run: " + line);
            continue;
        }
        // The first number sets the padding: 01 to 44 gives 01, 02 and so on, while 9 to 10 gives
        // 9 and 10.
        const size_t digits = first[2].length();
        for (int i = std::stoi(first[2]); i <= std::stoi(last[2]); ++i) {
            const std::string n = std::to_string(i);
            mPictures[first[1].str() + std::string(digits > n.size() ? digits - n.size() : 0, '0') + n] = r;
        }
    }
    return errors.size() == before;
}
