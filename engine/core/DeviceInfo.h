#pragma once
// What the platform says about the device the game runs on. The engine's platform services
// hold the one copy (Engine::device()).
#include <string>

#include "common/DeviceKind.h"

namespace engine {

using DeviceKind = common::DeviceKind;

struct DeviceInfo {
    DeviceKind kind = DeviceKind::Desktop;
    std::string id;                    // a stable identifier of this device
    std::string systemLanguage = "en"; // language code, lower case ("en", "de", "ru")
    std::string operatingSystem;
};

} // namespace engine
