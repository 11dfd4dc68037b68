/*
 * Resolves a sound's path to a file under the search roots, picks decoding or streaming by the
 * file's size, and keeps the clip for later calls. The cache shares ownership with callers, so
 * clear() does not destroy a clip that is still held elsewhere.
 */
#include "engine/audio/SoundLibrary.h"

#include <filesystem>

#include "common/Log.h"
#include "engine/resources/ResourceRoots.h"

namespace engine::audio {

SoundLibrary::SoundLibrary() : mRoots(ResourceRoots::buildDefaults().searchOrder()) {}

SoundLibrary::SoundLibrary(std::vector<std::string> roots) : mRoots(std::move(roots)) {}

std::optional<std::string> SoundLibrary::findFile(std::string_view path) const {
    // Refuses absolute paths and any "..", so a name cannot lead outside the roots.
    if (path.empty() || path.find("..") != std::string_view::npos || path[0] == '/') return std::nullopt;
    // An earlier root wins over the extension: its ".wav" is taken before a later root's ".ogg".
    for (const std::string& root : mRoots)
        for (const char* ext : {".ogg", ".wav"}) {
            std::string file = root + "/" + std::string(path) + ext;
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

std::shared_ptr<SoundClip> SoundLibrary::get(std::string_view path) {
    if (const auto it = mClips.find(path); it != mClips.end()) return it->second;
    std::shared_ptr<SoundClip> clip;
    if (const auto file = findFile(path)) {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(*file, ec);
        const bool stream = !ec && bytes > uintmax_t(STREAM_ABOVE_BYTES);
        clip = SoundClip::load(*file, stream ? SoundClip::Mode::Streamed : SoundClip::Mode::Decoded);
    } else {
        common::logf("SoundLibrary: no sound \"%.*s\"", int(path.size()), path.data());
    }
    // A null result is stored too, so a missing sound is searched for and logged once until
    // clear().
    mClips.emplace(std::string(path), clip);
    return clip;
}

} // namespace engine::audio
