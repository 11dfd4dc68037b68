#pragma once
// A sound loaded from a WAV or OGG file. Short effects are decoded whole; long music tracks
// are streamed from their file while they play. Destroying a clip silences it wherever it
// still sounds.
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::audio {

class SoundClip {
public:
    enum class Mode { Decoded, Streamed };

    // Null (and a log line) when the file does not load or no device at all could open.
    static std::shared_ptr<SoundClip> load(const std::string& file, Mode mode);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    Mode mode() const { return mMode; }
    const std::string& file() const { return mFile; }
    double lengthSeconds() const { return mLength; }

    Mix_Chunk* chunk() const { return mChunk; }
    Mix_Music* music() const { return mMusic; }

private:
    SoundClip() = default;
    Mode mMode = Mode::Decoded;
    std::string mFile;
    double mLength = 0;
    Mix_Chunk* mChunk = nullptr; // owned
    Mix_Music* mMusic = nullptr; // owned
};

} // namespace engine::audio
