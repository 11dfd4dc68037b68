/*
 * Holds the screen, language and cursor state the game asks for, and cleans up what the system
 * reports before storing it. The active pointer is shared by the whole process and not owned, so
 * whoever sets it must withdraw it before the object dies.
 */
#include "engine/core/PlatformServices.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace engine::platform {
namespace {
PlatformServices* gActive = nullptr;
} // namespace

PlatformServices* PlatformServices::active() { return gActive; }
void PlatformServices::setActive(PlatformServices* services) { gActive = services; }

void PlatformServices::setScreen(int widthPixels, int heightPixels, float reportedDpi) {
    // Sizes of 0 or less become 1, so neither side is ever zero after this call.
    mScreen.width = widthPixels > 0 ? widthPixels : 1;
    mScreen.height = heightPixels > 0 ? heightPixels : 1;
    // Virtual and remote displays answer 0 or nonsense; the fallback keeps sizes in inches sane.
    mScreen.dpi = reportedDpi >= 50.0f && reportedDpi <= 1000.0f ? reportedDpi : FALLBACK_DPI;
    // A square window, such as 800 x 800, counts as landscape.
    mScreen.orientation = mScreen.width >= mScreen.height ? Orientation::LandscapeLeft : Orientation::Portrait;
    // Nothing covers part of a desktop window.
    mScreen.safeArea = Rect{0, 0, float(mScreen.width), float(mScreen.height)};
}

std::string PlatformServices::languageOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // The cast matters: isalpha is undefined for negative char values. "pt_BR" stops at the
        // underscore and gives "pt"; "C.UTF-8" gives "c", which is rejected below.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return {};
    return code;
}

std::string PlatformServices::languageFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // LANGUAGE may list several, "ru:en"; the first one counts.
        std::string_view v(value);
        std::string code = languageOfLocale(v.substr(0, v.find(':')));
        // An unusable value passes the question on: with LC_ALL=C and LANG=de_DE.UTF-8, the others
        // unset, the answer is "de".
        if (!code.empty()) return code;
    }
    return "en";
}

const char* PlatformServices::operatingSystemFamily() {
#if defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "MacOSX";
#else
    return "Other";
#endif
}

void PlatformServices::setSystemCursorVisible(bool visible) {
    mCursorVisible = visible;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace engine::platform
