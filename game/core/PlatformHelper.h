#pragma once
// What kind of device the game runs on. The game is built as the phone build: every screen takes
// its phone behaviour while the build settings' mobile flag is on (the default); a build with it
// off reaches the desktop branches. The device kind decides input details and desktop features.
#include <string>

#include "common/PlatformInfo.h"

namespace core {

class PlatformHelper {
public:
    static bool isMobile();
    static common::PlatformInfo::DeviceKind DeviceType();
    static std::string getDeviceId();
    // Screen fitting behaves as on a phone with a notch while this is set.
    static inline bool FakeIPhoneXFrame = false;
};

} // namespace core
