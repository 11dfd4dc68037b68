/*
 * Stores settings as text and converts them on request; num and text note each key they are asked
 * for, even one that isn't set, and unread compares that record with the stored keys.
 */
#include "tools/synth/Params.h"

#include <cstdlib>

namespace synth {

void Params::set(const std::string& key, const std::string& value) { mValues[key] = value; }

double Params::num(const std::string& key, double fallback) const {
    mRead.insert(key);
    auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    // The whole value must parse: 0.5 is taken, while 0.5s gives the fallback.
    return (end && *end == '\0') ? v : fallback;
}

std::string Params::text(const std::string& key, const std::string& fallback) const {
    mRead.insert(key);
    auto it = mValues.find(key);
    return it == mValues.end() ? fallback : it->second;
}

// Asking here doesn't mark the key as read.
bool Params::has(const std::string& key) const { return mValues.count(key) != 0; }

std::vector<std::string> Params::unread() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : mValues) {
        if (!mRead.count(k)) out.push_back(k);
    }
    return out;
}

} // namespace synth
