#pragma once
// A sound file's length read from its headers (an Ogg Vorbis stream's sample rate and last
// granule position, a WAV file's byte rate and data size), so a clip knows how long it plays
// without being decoded and without a sound device.
#include <optional>
#include <string>

namespace engine::audio {

class SoundFileInfo {
public:
    // Seconds; nothing when the file is neither Ogg Vorbis nor PCM WAV, or is damaged.
    static std::optional<double> lengthSeconds(const std::string& file);
};

} // namespace engine::audio
