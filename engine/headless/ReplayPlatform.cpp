/*
 * Plays the recorded lines through a cursor that only moves forward: a poll takes the lines due by
 * the coming frame, and the last one taken sets the step reported for it.
 */
#include "engine/headless/ReplayPlatform.h"

#include "engine/core/Engine.h"

namespace engine {

// The base reads the first step before the recording is moved; mStep reads the member, which is
// declared ahead of it and so already filled.
ReplayPlatform::ReplayPlatform(InputRecording recording)
    : HeadlessPlatform(recording.lines.empty() ? 1.0f / 60.0f : recording.lines.front().step),
      mRecording(std::move(recording)), mStep(mRecording.lines.empty() ? 1.0f / 60.0f : mRecording.lines.front().step) {
}

bool ReplayPlatform::endsWithQuit() const {
    return !mRecording.lines.empty() && mRecording.lines.back().kind == InputRecording::Line::Kind::Quit;
}

void ReplayPlatform::pollEvents(Engine& engine) {
    using Line = InputRecording::Line;
    // With a count of 0, the lines of frame 1 or earlier play.
    const uint64_t frame = engine.time().frameCount() + 1;
    for (; mNext < mRecording.lines.size() && mRecording.lines[mNext].frame <= frame; ++mNext) {
        const Line& line = mRecording.lines[mNext];
        mStep = line.step;
        switch (line.kind) {
        case Line::Kind::Input: engine.input().feed(line.event); break;
        case Line::Kind::Size: engine.services().setScreen(line.width, line.height, engine.screen().dpi); break;
        case Line::Kind::Quit: engine.requestQuit(); break;
        case Line::Kind::Step: break;
        }
    }
    HeadlessPlatform::pollEvents(engine);
}

} // namespace engine
