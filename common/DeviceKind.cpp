/*
 * Turns device kinds into their lower-case names and back; "unknown" is only ever an output, as
 * parsing it gives nullopt.
 */
#include "common/DeviceKind.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace common {

std::optional<DeviceKind> parseDeviceKind(std::string_view name) {
    std::string n(name);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (n == "handheld") return DeviceKind::Handheld;
    if (n == "console") return DeviceKind::Console;
    if (n == "desktop") return DeviceKind::Desktop;
    return std::nullopt;
}

const char* deviceKindName(DeviceKind kind) {
    switch (kind) {
    case DeviceKind::Handheld: return "handheld";
    case DeviceKind::Console: return "console";
    case DeviceKind::Desktop: return "desktop";
    case DeviceKind::Unknown: break;
    }
    return "unknown";
}

} // namespace common
