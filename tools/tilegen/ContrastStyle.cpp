#include "tools/tilegen/ContrastStyle.h"

#include <cstdlib>
#include <map>
#include <regex>

#include "tools/tilegen/Svg.h"

namespace tilegen {
namespace {

// Every face colour against its deep ink. The tile's own colours (ivory, cream, light) stay:
// they are the ground the inks stand out on.
const std::map<std::string, std::string>& bases() {
    static const std::map<std::string, std::string> m = {
        {"coral", "ink_red"},
        {"coral_dark", "ink_red"},
        {"leaf", "ink_green"},
        {"leaf_dark", "ink_green"},
        {"jade", "ink_green"},
        {"sky", "ink_blue"},
        {"sky_deep", "ink_blue"},
        {"gold", "ink_amber"},
        {"gold_dark", "ink_amber"},
        {"plum", "ink_violet"},
        {"teal", "teal_deep"},
        {"ink_soft", "ink"},
        {"rim", "ink"},
    };
    return m;
}

} // namespace

std::string ContrastStyle::base(const std::string& name) {
    const auto it = bases().find(name);
    return it == bases().end() ? name : it->second;
}

std::string ContrastStyle::ink(const std::string& name) {
    // The darker shade of an ink stays a shade darker, so outlines and details still show on
    // their fills.
    if (name.ends_with("_dark") && bases().count(name)) return "@mix(" + base(name) + ",ink,0.45)";
    return "@" + base(name);
}

std::string ContrastStyle::face(const std::string& svg) {
    static const std::regex colour(R"re(@mix\(\s*([a-z_]+)\s*,\s*([a-z_]+)\s*,\s*([0-9.]+)\s*\)|@([a-z_]+))re");
    static const std::regex stroke(R"re(stroke-width="([0-9.]+)")re");
    std::string out;
    auto last = svg.cbegin();
    for (std::sregex_iterator it(svg.begin(), svg.end(), colour), end; it != end; ++it) {
        const std::smatch& m = *it;
        out.append(last, m[0].first);
        if (m[4].matched)
            out += ink(m[4].str());
        else
            out += "@mix(" + base(m[1].str()) + "," + base(m[2].str()) + "," + m[3].str() + ")";
        last = m[0].second;
    }
    out.append(last, svg.cend());

    std::string heavy;
    last = out.cbegin();
    for (std::sregex_iterator it(out.begin(), out.end(), stroke), end; it != end; ++it) {
        const std::smatch& m = *it;
        heavy.append(last, m[0].first);
        // A text's stroke only emboldens its glyphs; heavier, it fills the small boxes of the
        // signs (the 萬 under the numerals) and they read as blots.
        const size_t element = out.rfind('<', static_cast<size_t>(m.position(0)));
        const bool text = element != std::string::npos && out.compare(element, 5, "<text") == 0;
        const double width = std::atof(m[1].str().c_str());
        heavy += "stroke-width=\"" + Svg::num(text ? width : width * STROKE_FACTOR) + "\"";
        last = m[0].second;
    }
    heavy.append(last, out.cend());
    return heavy;
}

} // namespace tilegen
