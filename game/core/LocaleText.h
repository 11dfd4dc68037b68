#pragma once
// Language names are compared trimmed and in lower case ("FR " is "fr").
#include <string>
#include <string_view>

namespace core {

class LocaleText {
public:
    static std::string normalized(std::string_view name);
};

} // namespace core
