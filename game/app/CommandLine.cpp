/*
 * Reads the arguments in one pass from left to right and stops at the first error. Each option is
 * split at its '=', then its branch takes a value or refuses one through shared helpers, checks it
 * and stores it. A repeated option replaces its earlier value, except that screenshots add up.
 * Rules between options are checked after the loop, so their order on the command line does not
 * matter. Nothing is printed here: the caller has to look at Error before using the rest, since a
 * refused value may already be stored.
 */
#include "game/app/CommandLine.h"

#include <cctype>

namespace core {
namespace {

// Dots, slashes and blanks are turned down, so "../map" is no plain word.
bool isPlainWord(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    // The unsigned char matters: isalnum is undefined for the negative values a plain char can
    // hold.
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

// Zero passes too, so callers that need more than that test for it themselves. A sign, a blank or
// a decimal point gives nothing.
std::optional<int64_t> positiveNumber(const std::string& text) {
    // Twelve digits, at most 999999999999, fit an int64_t easily, so the sum below cannot
    // overflow. Leading zeros count towards the twelve.
    if (text.empty() || text.size() > 12) return std::nullopt;
    int64_t v = 0;
    for (unsigned char c : text) {
        if (!std::isdigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    auto fail = [&](std::string why) {
        // The first reason is kept, so a later check cannot hide what went wrong first.
        if (cl.Error.empty()) cl.Error = std::move(why);
    };
    for (size_t i = 0; i < args.size() && cl.Error.empty(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // "--size=800x600" becomes the name --size and the value 800x600. Only the first '='
        // splits, so "--data-dir=/a=b" keeps "/a=b" whole. An argument without the leading dashes
        // is not split.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value is copied out before name is cut short, since both come from the same
            // string.
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto value = [&]() -> std::optional<std::string> {
            // "--seed=" has a value, an empty one: it does not reach for the next argument, and
            // the option's own check refuses it.
            if (inlineValue) return inlineValue;
            // Moving i on keeps the loop from reading the value as an option, so a branch may call
            // this only once. The next argument is taken as it is, even when it starts with
            // dashes.
            if (i + 1 < args.size()) return args[++i];
            fail(name + " needs a value");
            return std::nullopt;
        };
        auto flag = [&]() {
            if (inlineValue) fail(name + " takes no value");
        };
        if (name == "--help" || name == "-h") {
            flag();
            cl.Help = true;
        } else if (name == "--version") {
            flag();
            cl.Version = true;
        } else if (name == "--headless") {
            flag();
            cl.Headless = true;
        } else if (name == "--autoplay") {
            flag();
            cl.Autoplay = true;
        } else if (name == "--autoplay-keys") {
            flag();
            cl.AutoplayKeys = true;
        } else if (name == "--ispy") {
            flag();
            cl.Ispy = true;
        } else if (name == "--windowed" || name == "--fullscreen") {
            flag();
            // When both are given, the later one wins.
            cl.FullScreen = name == "--fullscreen";
        } else if (name == "--data-dir" || name == "--content-dir") {
            if (auto v = value()) {
                if (v->empty()) fail(name + " needs a folder");
                (name == "--data-dir" ? cl.DataDir : cl.ContentDir) = *v;
            }
        } else if (name == "--device") {
            if (auto v = value()) {
                if (*v != "desktop" && *v != "handheld" && *v != "console")
                    fail("--device is desktop, handheld or console, not \"" + *v + "\"");
                cl.Device = *v;
            }
        } else if (name == "--seed") {
            if (auto v = value()) {
                const auto n = positiveNumber(*v);
                if (!n)
                    fail("--seed needs a whole number, not \"" + *v + "\"");
                else
                    cl.Seed = static_cast<uint64_t>(*n);
            }
        } else if (name == "--scene") {
            if (auto v = value()) {
                // A scene name is a plain word: it becomes part of a resource path.
                if (!isPlainWord(*v)) fail("--scene needs a scene name, not \"" + *v + "\"");
                cl.Scene = *v;
            }
        } else if (name == "--frames") {
            if (auto v = value()) {
                const auto n = positiveNumber(*v);
                if (!n || *n == 0)
                    fail("--frames needs a number of frames above 0, not \"" + *v + "\"");
                else
                    cl.Frames = *n;
            }
        } else if (name == "--screenshot") {
            if (auto v = value()) {
                // "30:shots/a.png" gives frame 30 and the file shots/a.png; further colons stay in
                // the file name.
                const size_t colon = v->find(':');
                const auto n = colon == std::string::npos ? std::nullopt : positiveNumber(v->substr(0, colon));
                const std::string file = colon == std::string::npos ? std::string() : v->substr(colon + 1);
                // The length is tested before substr, because size() - 4 would wrap round for a
                // shorter name. Five characters also rule out a bare ".png".
                if (!n || *n == 0 || file.size() < 5 || file.substr(file.size() - 4) != ".png") {
                    fail("--screenshot needs FRAME:FILE.png, not \"" + *v + "\"");
                } else {
                    cl.Screenshots.push_back({*n, file});
                }
            }
        } else if (name == "--size") {
            if (auto v = value()) {
                // "1280x720" splits at the first x. In "1280x720x2" the rest is "720x2", which
                // positiveNumber refuses.
                const size_t x = v->find('x');
                const auto w = x == std::string::npos ? std::nullopt : positiveNumber(v->substr(0, x));
                const auto h = x == std::string::npos ? std::nullopt : positiveNumber(v->substr(x + 1));
                // A twelve-digit number may not fit an int, so the range is checked before the
                // casts below.
                if (!w || !h || *w < MIN_SIDE || *w > MAX_SIDE || *h < MIN_SIDE || *h > MAX_SIDE)
                    fail("--size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(MIN_SIDE) + " to " +
                         std::to_string(MAX_SIDE) + ", not \"" + *v + "\"");
                else
                    cl.ScreenSize = Size{int(*w), int(*h)};
            }
        } else if (name == "--record" || name == "--replay") {
            if (auto v = value()) {
                if (v->empty()) fail(name + " needs a file");
                (name == "--record" ? cl.Record : cl.Replay) = *v;
            }
        } else if (name == "--lang") {
            if (auto v = value()) {
                // "pt-BR" passes; "en.UTF-8" is short enough but fails for its dot.
                if (v->size() < 2 || v->size() > 8 || !isPlainWord(*v))
                    fail("--lang needs a language code, not \"" + *v + "\"");
                cl.Language = *v;
            }
        } else {
            // The message shows the argument as typed, with any '=' part, which name has lost by
            // now.
            fail("unknown option \"" + args[i] + "\"");
        }
    }
    // The driver clicks the desktop's walkthrough button and is the run's only player.
    if (cl.Error.empty() && cl.Autoplay && cl.Replay) fail("--autoplay and --replay cannot play together");
    if (cl.Error.empty() && cl.AutoplayKeys && (cl.Replay || cl.Autoplay))
        fail("--autoplay-keys plays alone, without --replay or --autoplay");
    // Leaving --device out is fine; only a different kind that was named is refused.
    if (cl.Error.empty() && cl.Autoplay && cl.Device && *cl.Device != "desktop")
        fail("--autoplay plays on the desktop device kind, not \"" + *cl.Device + "\"");
    return cl;
}

// This text is kept by hand apart from parse, so a new option or a changed rule has to be written
// in both places.
std::string CommandLine::usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --data-dir DIR        keep profiles and saved games in DIR\n"
           "  --content-dir DIR     read the game's content from DIR\n"
           "  --windowed            play in a window\n"
           "  --fullscreen          play on the full screen\n"
           "  --device KIND         the device kind the game sees: desktop, handheld or console\n"
           "  --seed N              seed the random source (deals and music order repeat)\n"
           "  --scene NAME          start in the scene NAME (init, splash, mainmenu, map, ...)\n"
           "  --headless            no window, no sound device, a fixed frame time of 1/60 s\n"
           "  --frames N            quit after N frames\n"
           "  --screenshot N:FILE.png  write a picture of frame N to FILE.png (may be repeated)\n"
           "  --lang CODE           the system language the game sees (en, fr, de, ru, es, ...)\n"
           "  --size WxH            the screen of a headless run (1920x1080) and the first size of\n"
           "                        a window (1280x720), in pixels\n"
           "  --record FILE         write the run's input to FILE, as timed events\n"
           "  --replay FILE         play the input recorded in FILE (headless; seed, device and size\n"
           "                        come from the recording)\n"
           "  --autoplay            the campaign plays itself, headless (a developer's soak run)\n"
           "  --autoplay-keys       the campaign plays itself with the keyboard alone, headless\n"
           "  --ispy                play the hidden-object steps after the boards (a developer's\n"
           "                        switch for this run; the game itself passes them over)\n"
           "  --version             print the version and quit\n"
           "  --help                print this and quit\n"
           "Every log line also goes to standard error.\n";
}

} // namespace core
