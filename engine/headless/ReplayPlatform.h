#pragma once
// A headless platform that plays a recording back: each frame gets the recorded input and time
// step of the same frame, the screen changes where the recording says, and the run is asked to
// quit at the recorded end. Input queued through HeadlessPlatform::queue comes after the
// recorded input of the frame.
#include "engine/headless/HeadlessPlatform.h"
#include "engine/input/InputRecording.h"

namespace engine {

class ReplayPlatform : public HeadlessPlatform {
public:
    explicit ReplayPlatform(InputRecording recording);

    void pollEvents(Engine& engine) override;
    double frameSeconds() override { return mStep; }
    // The recorded steps are taken as they stand: the recording bounded them already.
    double plannedSeconds() override { return mStep; }

    const InputRecording& recording() const { return mRecording; }
    // Every line has been played.
    bool done() const { return mNext >= mRecording.lines.size(); }
    // The frame of the last line (0 without lines) and whether the recording ends with a quit.
    uint64_t lastFrame() const { return mRecording.lines.empty() ? 0 : mRecording.lines.back().frame; }
    bool endsWithQuit() const;

private:
    InputRecording mRecording;
    size_t mNext = 0;
    float mStep;
};

} // namespace engine
