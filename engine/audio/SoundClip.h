#pragma once
// A sound from a WAV or OGG file. Loading reads only its headers, for the length: the sound is
// decoded (short effects, decoded whole) or opened for streaming (long music tracks) when it
// is first played, so a start-up that loads every track decodes none and needs no sound
// device yet. Destroying a clip silences it wherever it still sounds.
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::audio {

class SoundClip {
public:
    enum class Mode { Decoded, Streamed };

    // Null (and a log line) when the file is missing or not a sound.
    static std::shared_ptr<SoundClip> load(const std::string& file, Mode mode);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    Mode mode() const { return mMode; }
    const std::string& file() const { return mFile; }
    double lengthSeconds() const { return mLength; }
    // Decoded (or opened for streaming) already.
    bool ready() const { return mChunk || mMusic; }

    // Decode or open on first use; null (logged once) when the mixer is not open or the file
    // does not decode.
    Mix_Chunk* chunk();
    Mix_Music* music();

private:
    SoundClip() = default;
    void prepare();
    Mode mMode = Mode::Decoded;
    std::string mFile;
    double mLength = 0;
    bool mFailed = false;
    Mix_Chunk* mChunk = nullptr; // owned
    Mix_Music* mMusic = nullptr; // owned
};

} // namespace engine::audio
