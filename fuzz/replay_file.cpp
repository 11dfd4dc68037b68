// Feeds any bytes to the replay file reader. A recording that reads is written out line by
// line and read again: it gives back the same text, so what was recorded is what plays.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputRecording.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/ScratchFile.h"

namespace {

std::string textOf(const engine::InputRecording& recording) {
    std::string text = engine::InputRecording::formatHeader(recording.header) + "\n";
    for (const engine::InputRecording::Line& line : recording.lines)
        text += engine::InputRecording::formatLine(line) + "\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    static const fuzzing::ScratchFile file("run.replay");
    file.write(std::string_view(reinterpret_cast<const char*>(data), size));

    std::string error;
    const auto recording = engine::InputRecording::read(file.path(), error);
    if (!recording) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = textOf(*recording);
    file.write(written);
    const auto back = engine::InputRecording::read(file.path(), error);
    if (!back || textOf(*back) != written) std::abort();
    return 0;
}
