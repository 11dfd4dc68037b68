#pragma once
// XML reading and writing helpers over pugixml. Every document the game writes has a
// declaration, two-space indentation, double-quoted attributes and is pure ASCII: characters
// outside ASCII become numeric character references, so names in any script round-trip.
// Numbers are written and read independently of the C locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace common::xml {

// Parses text into doc. On failure logs "<source>: not well-formed XML: <reason> at offset N"
// and answers false. Text made only of blanks is dropped unless options say otherwise
// (pugi::parse_ws_pcdata keeps it, as texts shown to the player need).
bool parse(pugi::xml_document& doc, std::string_view text, std::string_view source,
           unsigned options = pugi::parse_default);

// The whole document as the game writes it (declaration added when the document has none);
// one nested MAX_INDENTED_DEPTH elements deep or more is written without indentation.
constexpr int MAX_INDENTED_DEPTH = 64;
std::string toText(const pugi::xml_document& doc);

// Turns UTF-8 text into ASCII with numeric character references for everything above 127.
std::string toAsciiReferences(std::string_view utf8);

// Strict number parsing: the whole text (surrounding blanks allowed) must be the number.
std::optional<int32_t> toInt(std::string_view text);
std::optional<float> toFloat(std::string_view text);

// Shortest decimal text that reads back to the same value, with '.' as decimal point.
std::string formatFloat(float value);
std::string formatInt(int64_t value);

// Attribute helpers: nullopt when the attribute is absent or not a valid number.
std::optional<int32_t> attrInt(const pugi::xml_node& node, const char* name);
std::optional<float> attrFloat(const pugi::xml_node& node, const char* name);

void setAttr(pugi::xml_node& node, const char* name, std::string_view value);
void setAttr(pugi::xml_node& node, const char* name, int64_t value);
void setAttrFloat(pugi::xml_node& node, const char* name, float value);

} // namespace common::xml
