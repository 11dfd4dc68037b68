/*
 * Loads and saves XML through pugixml and converts numbers without regard to the locale. parse
 * either fills a document or leaves it empty. toText picks a layout by nesting depth, lets pugixml
 * write UTF-8 into a StringWriter and passes that through toAsciiReferences, which decodes with
 * decodeUtf8. Attribute readers share the strict toInt and toFloat, so a bad number looks the same
 * to the caller as an absent attribute.
 */
#include "common/Xml.h"

#include <charconv>
#include <cmath>

#include "common/Log.h"

namespace common::xml {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Decodes one UTF-8 sequence at s[i]; answers the code point and advances i. Malformed bytes
// answer U+FFFD and advance by one.
uint32_t decodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    uint32_t cp = 0;
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07u;
    } else if (b0 >= 0xE0) {
        len = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1Fu;
    } else {
        // A stray continuation byte (0x80 to 0xBF) ends up here, as do 0xC0 and 0xC1, which could
        // only start overlong forms. ASCII would too, so the caller must deal with bytes below
        // 0x80 first.
        ++i;
        return 0xFFFD;
    }
    // The text ends inside the sequence; without this test the loop below would read past the end.
    if (i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0u) != 0x80u) {
            ++i;
            return 0xFFFD;
        }
        // Six more bits per continuation byte: 0xC3 0xA9 starts with 3 and gives 3 * 64 + 41 =
        // 233.
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Two-byte forms need no test, as the lowest lead byte, 0xC2, already gives 0x80. Surrogates
    // and values above 0x10FFFF are not characters, and a reference to one would make the XML
    // ill-formed.
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(len);
    return cp;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

} // namespace

bool parse(pugi::xml_document& doc, std::string_view text, std::string_view source, unsigned options) {
    // load_buffer copies the text, so the view needs no terminating null and may go away after the
    // call.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!r) {
        logf("%.*s: not well-formed XML: %s at offset %lld", static_cast<int>(source.size()), source.data(),
             r.description(), static_cast<long long>(r.offset));
        // A failed load can leave the nodes read so far in doc; the reset keeps callers from
        // working on half a tree.
        doc.reset();
        return false;
    }
    return true;
}

std::string toAsciiReferences(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // Moves i on by at least one byte even on malformed input, so the loop ends.
        const uint32_t cp = decodeUtf8(utf8, i);
        out += "&#";
        out += std::to_string(cp);
        out += ';';
    }
    return out;
}

std::string toText(const pugi::xml_document& doc) {
    // Indenting costs every line its depth: a document nested a hundred thousand deep (a
    // damaged or hostile file that is carried and written back) would grow to gigabytes. Such
    // a document, none of the game's own, is written without the indentation; it reads back
    // the same.
    struct DepthProbe : pugi::xml_tree_walker {
        bool deep = false;
        bool for_each(pugi::xml_node&) override {
            // A node at depth 63 is the 64th level and switches indentation off; answering false
            // ends the walk there.
            deep = depth() + 1 >= MAX_INDENTED_DEPTH; // the root element stands at depth 0
            return !deep;
        }
    } probe;
    pugi::xml_node top = doc; // a handle: walking changes nothing
    top.traverse(probe);
    const unsigned layout = probe.deep ? pugi::format_raw : pugi::format_indent;
    StringWriter w;
    const pugi::xml_node first = doc.first_child();
    if (first.type() == pugi::node_declaration) {
        // pugixml writes an existing declaration itself only without format_no_declaration.
        doc.save(w, "  ", layout, pugi::encoding_utf8);
    } else {
        // Must be in the buffer before save, because the writer appends behind it.
        w.out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
        doc.save(w, "  ", layout | pugi::format_no_declaration, pugi::encoding_utf8);
    }
    return toAsciiReferences(w.out);
}

std::optional<int32_t> toInt(std::string_view text) {
    text = trim(text);
    // from_chars accepts a minus but no plus, so "+12" needs its sign dropped to read as 12.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    // "12px" stops before the end and is turned down; 3000000000 does not fit 32 bits and sets ec.
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

std::optional<float> toFloat(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the isfinite test turns down.
    if (ec != std::errc() || p != end || text.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string formatFloat(float value) {
    char buf[64];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, p);
}

std::string formatInt(int64_t value) { return std::to_string(value); }

std::optional<int32_t> attrInt(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    return toInt(a.value());
}

std::optional<float> attrFloat(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    return toFloat(a.value());
}

void setAttr(pugi::xml_node& node, const char* name, std::string_view value) {
    // append_attribute does not look for an existing attribute of that name, so set each name once
    // per node. The string copy supplies the terminating null that a view may lack.
    node.append_attribute(name).set_value(std::string(value).c_str());
}

void setAttr(pugi::xml_node& node, const char* name, int64_t value) {
    node.append_attribute(name).set_value(formatInt(value).c_str());
}

void setAttrFloat(pugi::xml_node& node, const char* name, float value) {
    node.append_attribute(name).set_value(formatFloat(value).c_str());
}

} // namespace common::xml
