#pragma once
// Sound resources by path ("sfx/click"), loaded once. Files are searched like pictures (the
// override folder, the baked sounds, the content folder) as ".ogg" then ".wav".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine::audio {

class SoundLibrary {
public:
    // Tracks longer than this are streamed rather than decoded whole.
    static constexpr long STREAM_ABOVE_BYTES = 1l << 20;

    SoundLibrary();
    explicit SoundLibrary(std::vector<std::string> roots);

    // Null (logged once) when there is no such sound or no device.
    std::shared_ptr<SoundClip> get(std::string_view resourcePath);
    std::optional<std::string> findFile(std::string_view resourcePath) const;
    void clear() { mClips.clear(); }

private:
    std::vector<std::string> mRoots;
    std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> mClips;
};

} // namespace engine::audio
