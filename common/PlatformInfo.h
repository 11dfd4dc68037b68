#pragma once
// What the game asks of the device it runs on, without needing the engine: the device kind,
// whether the screen is small, the device's identifier, its operating system and the system
// language. The engine installs an instance that asks the real platform; until then (and in
// tests) the fixed answers of this base class hold.
#include <string>

#include "common/DeviceKind.h"

namespace common {

class PlatformInfo {
public:
    using DeviceKind = common::DeviceKind;

    virtual ~PlatformInfo() = default;

    virtual DeviceKind deviceKind() const { return DeviceKind::Desktop; }
    // Screen diagonal of at most 7 inches.
    virtual bool isSmallScreen() const { return false; }
    virtual std::string deviceId() const { return "unknown-device"; }
    // The operating system family, e.g. "Linux".
    virtual std::string operatingSystem() const { return "Linux"; }
    // Two-letter language code of the system, lower case, e.g. "fr".
    virtual std::string systemLanguage() const { return "en"; }

    // Never null: the fixed answers when nothing is installed. Not owned.
    static const PlatformInfo& active();
    // Null restores the fixed answers.
    static void setActive(const PlatformInfo* info);
};

} // namespace common
