#pragma once
// The text form of a run's input, so that what a player did can be played again headless.
//
//     input-recording 1 seed=7 device=desktop size=1920x1080 dpi=96 lang=en scene=init content=0.1.0-3f2a...
//     1 0.016666668 step
//     40 0.016666668 mouse-move 960 540.5
//     40 0.016666668 mouse-down 0
//     41 0.016666668 mouse-up 0
//     95 0.05 step
//     180 0.016666668 quit
//
// The first line says what the run depended on besides its input. Every further line is a frame
// (the first frame is 1), that frame's time step in seconds, a kind and its values: touch-down,
// touch-move ID X Y; touch-up ID [X Y]; touch-cancel ID; mouse-move X Y; mouse-down, mouse-up
// BUTTON; wheel AMOUNT; axis NAME VALUE; key-down, key-up KEYNAME; text UTF-8 with %XX for
// spaces, '%' and bytes outside printable ASCII; release-all; size W H (the screen changed); step
// (a frame without events whose step differs from the one before); quit (the run ended after this
// frame). Positions are screen pixels, origin at the bottom left. A frame's step is that of the
// latest line at or before it.
//
// A recording is read from outside the game: every size is bounded, every value checked, and a
// file with any line out of place is refused whole with the reason.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputRecording {
public:
    static constexpr std::string_view MAGIC = "input-recording";
    static constexpr int FORMAT = 1;
    static constexpr size_t MAX_FILE_BYTES = 32u << 20;
    static constexpr size_t MAX_LINES = 1'000'000;
    static constexpr size_t MAX_LINE_BYTES = 1024;
    static constexpr size_t MAX_TEXT_BYTES = 256;
    static constexpr int MAX_SCREEN_SIDE = 16384;
    static constexpr uint64_t MAX_FRAME = 1'000'000'000;
    static constexpr float MAX_STEP_SECONDS = 10;

    struct Header {
        uint64_t seed = 0;
        std::string device; // a plain word: "desktop", "handheld", ...
        int width = 0;      // the screen at the start, pixels
        int height = 0;
        float dpi = 96;
        std::string language; // the system language the run saw
        std::string scene;    // the scene it started in
        std::string content;  // what identifies the game's content (letters, digits, . _ + -)
    };

    struct Line {
        enum class Kind { Input, Step, Size, Quit };
        uint64_t frame = 1;
        float step = 0;
        Kind kind = Kind::Step;
        InputEvent event; // Input
        int width = 0;    // Size
        int height = 0;

        static Line of(uint64_t frame, float step, Kind kind) {
            Line l;
            l.frame = frame;
            l.step = step;
            l.kind = kind;
            return l;
        }
        static Line input(uint64_t frame, float step, InputEvent event) {
            Line l = of(frame, step, Kind::Input);
            l.event = std::move(event);
            return l;
        }
        static Line size(uint64_t frame, float step, int width, int height) {
            Line l = of(frame, step, Kind::Size);
            l.width = width;
            l.height = height;
            return l;
        }
    };

    Header header;
    std::vector<Line> lines; // frames never go back

    static std::string formatHeader(const Header& header);
    static std::string formatLine(const Line& line);
    // Nullopt with the reason in error.
    static std::optional<Header> parseHeader(std::string_view text, std::string& error);
    static std::optional<Line> parseLine(std::string_view text, std::string& error);
    // The whole file; the reason names the line.
    static std::optional<InputRecording> read(const std::string& path, std::string& error);
};

} // namespace engine
