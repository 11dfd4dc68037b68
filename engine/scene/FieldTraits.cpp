/*
 * Turns attribute text into bools, numbers, vectors, colours and rectangles for FieldTraits and
 * the object file reader. The forms with several numbers share readFloats, which fills a local
 * array that is copied to the result once the whole text has parsed. A reader that returns false
 * has therefore left its out value alone, so callers keep their default or the template's value.
 * splitList returns views into the caller's text, which must outlive them.
 */
#include "engine/scene/FieldTraits.h"

#include "common/Xml.h"

namespace engine {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Blank-separated floats; false unless there are between minCount and out.size() of them.
bool readFloats(std::string_view text, float* out, size_t maxCount, size_t minCount) {
    size_t n = 0;
    text = trim(text);
    while (!text.empty()) {
        size_t end = text.find_first_of(" \t\r\n,");
        const std::string_view part = text.substr(0, end);
        // Tested before the write, so a surplus number fails the read instead of running past the
        // end of out.
        if (n == maxCount) return false;
        const auto v = common::xml::toFloat(part);
        if (!v) return false;
        out[n++] = *v;
        if (end == std::string_view::npos) break;
        text = trim(text.substr(end + 1));
    }
    return n >= minCount;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool readBool(std::string_view text, bool& out) {
    text = trim(text);
    if (text == "true" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

bool readInt(std::string_view text, int& out) {
    const auto v = common::xml::toInt(text);
    if (!v) return false;
    out = *v;
    return true;
}

bool readFloat(std::string_view text, float& out) {
    const auto v = common::xml::toFloat(text);
    if (!v) return false;
    out = *v;
    return true;
}

bool readVec2(std::string_view text, Vec2& out) {
    float v[2];
    if (!readFloats(text, v, 2, 2)) return false;
    out = {v[0], v[1]};
    return true;
}

bool readVec3(std::string_view text, Vec3& out) {
    // The zeros stand in for a missing z: "1 2" fills two slots and gives (1, 2, 0).
    float v[3] = {0, 0, 0};
    if (!readFloats(text, v, 3, 2)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readColor(std::string_view text, Color& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return false;
        // Alpha starts at 1 because six digits fill just three channels: "#ff8000" gives 1,
        // 128/255, 0 and alpha 1.
        float ch[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < text.size() / 2; ++i) {
            const int hi = hexDigit(text[2 * i]);
            const int lo = hexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(text, v, 4, 3)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readRect(std::string_view text, Rect& out) {
    float v[4];
    if (!readFloats(text, v, 4, 4)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Empty text gives no items, but an empty place between separators counts: "a;;b" gives "a", ""
// and "b", and a list of handles reads the middle one as an empty handle.
std::vector<std::string_view> splitList(std::string_view text) {
    std::vector<std::string_view> parts;
    text = trim(text);
    if (text.empty()) return parts;
    while (true) {
        const size_t end = text.find(';');
        parts.push_back(trim(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        text = text.substr(end + 1);
    }
    return parts;
}

} // namespace engine
