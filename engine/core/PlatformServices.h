#pragma once
// What the game asks of the device: screen, dpi, orientation, safe area, language, device kind
// and id, operating system, and the system cursor. The window (or the headless target) keeps
// the screen values up to date; a headless run has the same object with the sizes it was given.
// These are the only copy of the screen and device values: the engine owns the active services
// and its screen() and device() are this object's.
#include <string>
#include <string_view>

#include "engine/core/DeviceInfo.h"
#include "engine/core/ScreenInfo.h"

namespace engine::platform {

class PlatformServices {
public:
    // The orientations a screen reports; a desktop screen is landscape when wider than tall.
    using Orientation = engine::Orientation;
    using Rect = engine::Rect;

    // Used when the platform reports no dpi (or an absurd one).
    static constexpr float FALLBACK_DPI = 96.0f;

    // The active services (not owned); null until someone sets them.
    static PlatformServices* active();
    static void setActive(PlatformServices* services);

    int screenWidth() const { return mScreen.width; }
    int screenHeight() const { return mScreen.height; }
    float dpi() const { return mScreen.dpi; }
    Orientation orientation() const { return mScreen.orientation; }
    Rect safeArea() const { return mScreen.safeArea; }

    // The window reports its drawable size in pixels and the display's dpi (0 = unknown); the
    // orientation follows from the size and the safe area is the whole screen, as on a desktop.
    // A device with a notch or a rotation sensor sets those in screen() afterwards.
    void setScreen(int widthPixels, int heightPixels, float reportedDpi);
    ScreenInfo& screen() { return mScreen; }
    const ScreenInfo& screen() const { return mScreen; }
    DeviceInfo& device() { return mDevice; }
    const DeviceInfo& device() const { return mDevice; }

    // Two-letter lower-case code of the system language ("en" when none is set).
    const std::string& systemLanguage() const { return mDevice.systemLanguage; }
    void setSystemLanguage(std::string code) { mDevice.systemLanguage = std::move(code); }
    // Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order, like gettext.
    static std::string languageFromEnvironment();
    // "ru_RU.UTF-8" -> "ru"; "" for "C", "POSIX" or nothing usable.
    static std::string languageOfLocale(std::string_view locale);

    DeviceKind deviceKind() const { return mDevice.kind; }
    void setDeviceKind(DeviceKind kind) { mDevice.kind = kind; }

    const std::string& deviceId() const { return mDevice.id; }
    void setDeviceId(std::string id) { mDevice.id = std::move(id); }

    // "Linux", "Windows", "MacOSX" or "Other".
    static const char* operatingSystemFamily();

    bool systemCursorVisible() const { return mCursorVisible; }
    // Shows or hides the pointer over the window (no effect without a video subsystem).
    void setSystemCursorVisible(bool visible);

private:
    ScreenInfo mScreen;
    DeviceInfo mDevice{DeviceKind::Desktop, {}, languageFromEnvironment(), operatingSystemFamily()};
    bool mCursorVisible = true;
};

} // namespace engine::platform
