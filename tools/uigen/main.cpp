// Writes the generated interface pictures as SVG sources for the picture bake:
//   uigen OUT_DIR  ->  OUT_DIR/gfx/ui/button/<sign>_<state>.svg, wide_<colour>_<state>.svg,
//                      OUT_DIR/gfx/ui/icon/<sign>.svg, OUT_DIR/gfx/ui/cooldown_*.svg,
//                      OUT_DIR/gfx/ui/01_help.svg
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/uigen/ButtonArt.h"

namespace {

namespace fs = std::filesystem;
using uigen::ButtonArt;

// The flush comes before the check so that errors in buffered output are noticed too. A file that
// could not be opened also returns false. Binary mode keeps the line ends the same on every
// platform.
bool write(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: uigen OUT_DIR\n");
        return 1;
    }
    const fs::path ui = fs::path(argv[1]) / "gfx" / "ui";
    // Passing ec keeps a folder error from being thrown, and its value is not read: a missing
    // folder shows up when write() cannot open a file in it.
    std::error_code ec;
    fs::create_directories(ui / "button", ec);
    fs::create_directories(ui / "icon", ec);
    bool ok = true;
    const ButtonArt::State states[] = {ButtonArt::State::Normal, ButtonArt::State::Hover, ButtonArt::State::Pressed,
                                       ButtonArt::State::Disabled};
    const char* signs[] = {"menu",       "shuffle", "hint",        "skip",      "play",  "instructions",
                           "difficulty", "quit",    "walkthrough", "moregames", "close", "undo"};
    // Each name must be one that IconArt::sign() knows, since an unknown one still writes its
    // files, only without a sign.
    for (const char* sign : signs) {
        const std::string s = sign;
        // The close button sits on a panel's corner: smaller, and coral so it reads as "away".
        const bool close = s == "close";
        for (auto st : states) {
            // write() stands before "&& ok" so that it runs even after an earlier failure; the
            // other way round, the first error would skip all later files. The first names are
            // menu_normal.svg and menu_hover.svg.
            ok = write(ui / "button" / (s + "_" + ButtonArt::stateName(st) + ".svg"),
                       ButtonArt::round(s, close ? ButtonArt::Family::Coral : ButtonArt::Family::Teal, st,
                                        close ? 64 : ButtonArt::kRoundSize)) &&
                 ok;
        }
        ok = write(ui / "icon" / (s + ".svg"), ButtonArt::icon(s)) && ok;
    }
    // Coral is left out because only the round close button uses it here.
    const std::pair<const char*, ButtonArt::Family> wides[] = {{"teal", ButtonArt::Family::Teal},
                                                               {"gold", ButtonArt::Family::Gold}};
    for (const auto& [colour, family] : wides) {
        for (auto st : states) {
            ok = write(ui / "button" / (std::string("wide_") + colour + "_" + ButtonArt::stateName(st) + ".svg"),
                       ButtonArt::wide(family, st)) &&
                 ok;
        }
    }
    // The three layers share one size and face centre, so they can be stacked without offsets.
    ok = write(ui / "cooldown_back.svg", ButtonArt::cooldownBack()) && ok;
    ok = write(ui / "cooldown_fill.svg", ButtonArt::cooldownFill()) && ok;
    ok = write(ui / "cooldown_frame.svg", ButtonArt::cooldownFrame()) && ok;
    // The board's shuffle button shows this during a hidden-object scene: the instructions sign.
    ok = write(ui / "01_help.svg", ButtonArt::round("instructions", ButtonArt::Family::Teal, ButtonArt::State::Normal,
                                                    ButtonArt::kRoundSize)) &&
         ok;
    // One failed write is enough for exit code 1, though the other pictures have still been tried.
    if (!ok) std::fprintf(stderr, "uigen: cannot write into %s\n", ui.c_str());
    return ok ? 0 : 1;
}
