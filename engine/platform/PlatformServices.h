#pragma once
// What the game asks of the device: screen, dpi, orientation, safe area, language, device kind
// and id, operating system, and the system cursor. The window (or the headless target) keeps
// the screen values up to date; a headless run has the same object with the sizes it was given.
#include <string>
#include <string_view>

#include "engine/platform/DeviceKind.h"

namespace engine::platform {

class PlatformServices {
  public:
    // The orientations a screen reports; a desktop screen is landscape when wider than tall.
    enum class Orientation {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeLeft = 3,
        LandscapeRight = 4
    };

    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    // Used when the platform reports no dpi (or an absurd one).
    static constexpr float FALLBACK_DPI = 96.0f;

    // The active services (not owned); null until someone sets them.
    static PlatformServices* active();
    static void setActive(PlatformServices* services);

    int screenWidth() const { return mScreenWidth; }
    int screenHeight() const { return mScreenHeight; }
    float dpi() const { return mDpi; }
    Orientation orientation() const;
    Rect safeArea() const;

    // The window reports its drawable size in pixels and the display's dpi (0 = unknown).
    void setScreen(int widthPixels, int heightPixels, float reportedDpi);

    // Two-letter lower-case code of the system language ("en" when none is set).
    const std::string& systemLanguage() const { return mLanguage; }
    void setSystemLanguage(std::string code) { mLanguage = std::move(code); }
    // Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order, like gettext.
    static std::string languageFromEnvironment();
    // "ru_RU.UTF-8" -> "ru"; "" for "C", "POSIX" or nothing usable.
    static std::string languageOfLocale(std::string_view locale);

    DeviceKind deviceKind() const { return mDeviceKind; }
    void setDeviceKind(DeviceKind kind) { mDeviceKind = kind; }

    const std::string& deviceId() const { return mDeviceId; }
    void setDeviceId(std::string id) { mDeviceId = std::move(id); }

    // "Linux", "Windows", "MacOSX" or "Other".
    static const char* operatingSystemFamily();

    bool systemCursorVisible() const { return mCursorVisible; }
    // Shows or hides the pointer over the window (no effect without a video subsystem).
    void setSystemCursorVisible(bool visible);

  private:
    int mScreenWidth = 1920;
    int mScreenHeight = 1080;
    float mDpi = FALLBACK_DPI;
    std::string mLanguage = languageFromEnvironment();
    DeviceKind mDeviceKind = DeviceKind::Desktop;
    std::string mDeviceId;
    bool mCursorVisible = true;
};

} // namespace engine::platform
