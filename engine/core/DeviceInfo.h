#pragma once
// What the platform says about the device the game runs on.
#include <string>

namespace engine {

enum class DeviceKind { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

struct DeviceInfo {
    DeviceKind kind = DeviceKind::Desktop;
    std::string id;                     // a stable identifier of this device
    std::string systemLanguage = "en"; // language code, lower case ("en", "de", "ru")
    std::string operatingSystem;
};

} // namespace engine
