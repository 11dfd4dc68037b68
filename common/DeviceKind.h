#pragma once
// What kind of device the game runs on. The numbers are the ones the game stores and compares.
#include <optional>
#include <string_view>

namespace common {

enum class DeviceKind { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

// "handheld", "console", "desktop" (any letter case); nullopt for anything else.
std::optional<DeviceKind> parseDeviceKind(std::string_view name);
const char* deviceKindName(DeviceKind kind);

} // namespace common
