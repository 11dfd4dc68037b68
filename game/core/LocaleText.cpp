/*
 * Compares bytes by hand, so the result doesn't depend on the C locale: six ASCII blanks are
 * trimmed, A to Z lowered, and other bytes, such as UTF-8 letters, stay unchanged.
 */
#include "game/core/LocaleText.h"

namespace core {

std::string LocaleText::normalized(std::string_view name) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace core
