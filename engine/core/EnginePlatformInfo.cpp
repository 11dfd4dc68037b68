/*
 * Answers device questions from the engine's live device and screen values, with a fallback where
 * one is empty or unknown.
 */
#include "engine/core/EnginePlatformInfo.h"

#include <cmath>

#include "engine/core/DeviceInfo.h"
#include "engine/core/ScreenInfo.h"

namespace engine {

common::DeviceKind EnginePlatformInfo::deviceKind() const { return mDevice.kind; }

bool EnginePlatformInfo::isSmallScreen() const {
    // Without a dpi there is no size in inches, so the screen counts as not small.
    if (mScreen.dpi <= 0) return false;
    const double w = mScreen.width, h = mScreen.height;
    // Diagonal in inches: 1920 x 1080 at 96 dpi is about 2203 pixels, or 22.9 inches, so not
    // small.
    return std::sqrt(w * w + h * h) / double(mScreen.dpi) <= 7.0;
}

std::string EnginePlatformInfo::deviceId() const { return mDevice.id.empty() ? "unknown-device" : mDevice.id; }

std::string EnginePlatformInfo::operatingSystem() const {
    return mDevice.operatingSystem.empty() ? "Linux" : mDevice.operatingSystem;
}

std::string EnginePlatformInfo::systemLanguage() const {
    return mDevice.systemLanguage.empty() ? "en" : mDevice.systemLanguage;
}

} // namespace engine
