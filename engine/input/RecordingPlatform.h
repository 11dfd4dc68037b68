#pragma once
// Wraps the platform a run plays on and writes everything it feeds to the input, frame by frame,
// as an InputRecording, with the screen size when it changes. It also chooses the frame's time
// step: the wall clock's, rounded to whole 1/240 s (the rounding carried into the next frame, so
// game time keeps up with the clock; bounded as the engine bounds a frame), written and used
// exactly as a replay will read it back. A
// steady frame rate thus gives one step for long runs and a short file.
//
// The engine of a recorded run must take the platform's steps (no fixed step of its own).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Platform.h"
#include "engine/input/InputRecording.h"

namespace engine {

class RecordingPlatform : public Platform {
public:
    static constexpr double STEP_QUANTUM = 1.0 / 240.0;

    // Null, with the reason in error, when the file cannot be written.
    static std::unique_ptr<RecordingPlatform> create(std::unique_ptr<Platform> inner, const std::string& file,
                                                     std::string& error);
    ~RecordingPlatform() override;
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;

    // Before the first frame: what the run depends on besides its input.
    void begin(Engine& engine, const InputRecording::Header& header);
    // After the last frame: the run ended there (a recording without it was cut off).
    void finish();

    void pollEvents(Engine& engine) override;
    double frameSeconds() override;
    double plannedSeconds() override { return mStep; }
    void present(Engine& engine) override { mInner->present(engine); }

    Platform& inner() { return *mInner; }
    // False once a write has failed (logged once); the run goes on unrecorded.
    bool good() const { return !mFailed; }

private:
    RecordingPlatform(std::unique_ptr<Platform> inner, std::FILE* out) : mInner(std::move(inner)), mOut(out) {}
    void write(const std::string& line);
    void flush();

    std::unique_ptr<Platform> mInner;
    std::FILE* mOut = nullptr; // owned
    std::string mBuffer;       // the frame's lines
    std::vector<InputRecording::Line> mFrameLines;
    std::vector<InputEvent> mEvents; // heard since the last frame's lines were written
    uint64_t mFrame = 0;
    std::optional<float> mLastStep;
    double mCarry = 0;
    float mStep = 0;     // this frame's, as recorded
    float mMaxDelta = 0; // the engine's clamp
    int mWidth = 0;
    int mHeight = 0;
    Engine* mEngine = nullptr;
    bool mFinished = false;
    bool mFailed = false;
};

} // namespace engine
