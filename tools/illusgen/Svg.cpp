/*
 * Collects SVG elements and gradient definitions as two growing strings and joins them into one
 * document when the text is asked for. The fill methods return a url reference and write the
 * gradient behind it on first use, sharing one cache and one id counter. Definitions are placed
 * ahead of the body, so the order of drawing and fill calls does not matter to them.
 */
#include "tools/illusgen/Svg.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace illus {

Svg::Svg(double width, double height) : mW(width), mH(height), mViewW(width), mViewH(height) {}

void Svg::crop(double x, double y, double width, double height) {
    mViewX = x;
    mViewY = y;
    mViewW = width;
    mViewH = height;
}

// Measures first, then formats. The measuring pass uses up its argument list, so it runs on a copy
// and leaves args fresh for the second pass. The buffer has one byte more than n for the
// terminating null, which is not appended to the body.
void Svg::add(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        mBody.append(buf.data(), static_cast<size_t>(n));
        mBody += '\n';
    }
    va_end(args);
}

std::string Svg::newId(const std::string& prefix) { return prefix + std::to_string(mNextId++); }

std::string Svg::shade(const Colour& c, double amount) {
    // The key cuts the amount to whole hundredths, so 0.221 and 0.229 both give 22 and share
    // whichever gradient was made first.
    std::string key = "s" + c.hex() + std::to_string(static_cast<int>(amount * 100));
    auto it = mGradients.find(key);
    if (it != mGradients.end()) return it->second;
    std::string id = newId("s");
    def("<linearGradient id='" + id + "' x1='0.85' y1='0.05' x2='0.2' y2='1'><stop offset='0' stop-color='" +
        c.lighter(amount * 0.9).hex() + "'/><stop offset='0.45' stop-color='" + c.hex() +
        "'/><stop offset='1' stop-color='" + c.darker(amount).hex() + "'/></linearGradient>");
    return mGradients[key] = "url(#" + id + ")";
}

std::string Svg::vgrad(const Colour& top, const Colour& bottom) {
    std::string key = "v" + top.hex() + bottom.hex();
    auto it = mGradients.find(key);
    if (it != mGradients.end()) return it->second;
    std::string id = newId("v");
    def("<linearGradient id='" + id + "' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" + top.hex() +
        "'/><stop offset='1' stop-color='" + bottom.hex() + "'/></linearGradient>");
    return mGradients[key] = "url(#" + id + ")";
}

std::string Svg::glow(const Colour& c, double opacity) {
    std::string key = "g" + c.hex() + std::to_string(static_cast<int>(opacity * 100));
    auto it = mGradients.find(key);
    if (it != mGradients.end()) return it->second;
    std::string id = newId("g");
    char op[16];
    std::snprintf(op, sizeof op, "%.2f", opacity);
    def("<radialGradient id='" + id + "'><stop offset='0' stop-color='" + c.hex() + "' stop-opacity='" + op +
        "'/><stop offset='1' stop-color='" + c.hex() + "' stop-opacity='0'/></radialGradient>");
    return mGradients[key] = "url(#" + id + ")";
}

std::string Svg::text() const {
    char head[256];
    // Size and viewBox both come from the cropped region, so a crop keeps one pixel per unit
    // instead of stretching to the full size.
    std::snprintf(head, sizeof head,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='%g' height='%g' viewBox='%g %g %g %g'>\n", mViewW,
                  mViewH, mViewX, mViewY, mViewW, mViewH);
    std::string out = head;
    if (!mDefs.empty()) out += "<defs>" + mDefs + "</defs>\n";
    out += mBody;
    out += "</svg>\n";
    return out;
}

bool Svg::save(const std::string& path) const {
    std::error_code ec;
    // A failure here does not throw; a folder that is still missing makes the open below fail.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text();
    return static_cast<bool>(out);
}

} // namespace illus
