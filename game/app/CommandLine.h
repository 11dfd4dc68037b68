#pragma once
// The options the player and the test scripts start the game with. Parsing never exits: it
// answers the options or an error text, and main decides what to do.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

class CommandLine {
public:
    std::optional<std::string> DataDir;
    std::optional<std::string> ContentDir;
    std::optional<bool> FullScreen;    // --windowed / --fullscreen
    std::optional<std::string> Device; // "desktop", "handheld" or "console"
    std::optional<uint64_t> Seed;
    std::optional<std::string> Scene; // the start scene
    bool Headless = false;
    // Hidden-object steps are played in this run (start-up switches them off otherwise).
    bool Ispy = false;
    std::optional<int64_t> Frames; // quit after this many frames
    struct Screenshot {
        int64_t Frame = 0;
        std::string File;
    };
    std::vector<Screenshot> Screenshots; // --screenshot, as often as it is given, in order
    std::optional<std::string> Language; // the system language the game sees
    // The screen of a headless run and the first size of a window, in pixels.
    struct Size {
        int Width = 0;
        int Height = 0;
        bool operator==(const Size&) const = default;
    };
    static constexpr int MIN_SIDE = 200;
    static constexpr int MAX_SIDE = 8192;
    std::optional<Size> ScreenSize;
    std::optional<std::string> Record; // write the run's input to this file
    std::optional<std::string> Replay; // play the input of this file (headless)
    bool Autoplay = false;             // the campaign plays itself (headless, desktop)
    bool AutoplayKeys = false;         // and with the keyboard alone
    bool Help = false;
    bool Version = false;
    std::string Error; // "" = the arguments were understood

    // args: after the program name. Both "--opt value" and "--opt=value" are taken.
    static CommandLine parse(const std::vector<std::string>& args);
    static std::string usage(const std::string& program);
};

} // namespace core
