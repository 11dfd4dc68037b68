#pragma once
// Answers the device questions of code below the engine (common::PlatformInfo) from what the
// engine's platform reported, so the game's model and services see the same device as the
// engine does, headless runs included.
#include "common/PlatformInfo.h"

namespace engine {

struct DeviceInfo;
struct ScreenInfo;

class EnginePlatformInfo : public common::PlatformInfo {
public:
    EnginePlatformInfo(const DeviceInfo& device, const ScreenInfo& screen) : mDevice(device), mScreen(screen) {}

    DeviceKind deviceKind() const override;
    bool isSmallScreen() const override;
    std::string deviceId() const override;
    std::string operatingSystem() const override;
    std::string systemLanguage() const override;

private:
    const DeviceInfo& mDevice;
    const ScreenInfo& mScreen;
};

} // namespace engine
