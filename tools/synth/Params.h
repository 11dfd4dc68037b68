#pragma once
// The key=value settings of one score voice. Every key a voice line sets must be read by
// its instrument, so a misspelt key is an error instead of a silent default.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace synth {

class Params {
public:
    void set(const std::string& key, const std::string& value);
    double num(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    bool has(const std::string& key) const;
    // Keys that were set but never asked for.
    std::vector<std::string> unread() const;

private:
    std::map<std::string, std::string> mValues;
    mutable std::set<std::string> mRead;
};

} // namespace synth
