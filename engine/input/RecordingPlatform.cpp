#include "engine/input/RecordingPlatform.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "common/Log.h"
#include "engine/core/Engine.h"

namespace engine {

std::unique_ptr<RecordingPlatform> RecordingPlatform::create(std::unique_ptr<Platform> inner, const std::string& file,
                                                             std::string& error) {
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
        error = std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<RecordingPlatform>(new RecordingPlatform(std::move(inner), out));
}

RecordingPlatform::~RecordingPlatform() {
    if (mOut) std::fclose(mOut);
}

void RecordingPlatform::begin(Engine& engine, const InputRecording::Header& header) {
    mEngine = &engine;
    mWidth = header.width;
    mHeight = header.height;
    write(InputRecording::formatHeader(header));
    flush();
    engine.input().setObserver([this](const InputEvent& e) { mEvents.push_back(e); });
}

void RecordingPlatform::pollEvents(Engine& engine) {
    mFrame = engine.time().frameCount() + 1;
    mMaxDelta = engine.time().maxDeltaTime();
    mInner->pollEvents(engine);
}

double RecordingPlatform::frameSeconds() {
    // The engine clamps a stall but takes a sleep the platform chose on a still screen whole: the
    // step is bounded here as the engine would bound it, and then taken whole, here as in a replay.
    double real = std::max(0.0, mInner->frameSeconds());
    if (mMaxDelta > 0) real = std::min(real, std::max(0.0, mInner->plannedSeconds()) + double(mMaxDelta));
    // Whole quanta, at least one; what rounding took or gave is carried, within a quarter second.
    const double wanted = real + mCarry;
    const double quanta = std::clamp(std::round(wanted / STEP_QUANTUM), 1.0, 240.0);
    const float step = float(quanta * STEP_QUANTUM);
    mCarry = std::clamp(wanted - double(step), -0.25, 0.25);
    mStep = step;

    using Line = InputRecording::Line;
    bool wrote = false;
    auto add = [&](const Line& line) {
        // Only what a replay reads back goes in; anything else (an axis with an odd name) is left out.
        const std::string text = InputRecording::formatLine(line);
        std::string why;
        if (!InputRecording::parseLine(text, why)) {
            common::logf("Recording: an event is left out (%s)", why.c_str());
            return;
        }
        write(text);
        wrote = true;
    };
    for (InputEvent& e : mEvents) {
        if (e.kind == InputEvent::Kind::Text) {
            // A long paste goes in pieces; the pieces of one frame join again in the input.
            std::string all = std::move(e.text);
            for (size_t at = 0; at < all.size(); at += InputRecording::MAX_TEXT_BYTES) {
                e.text = all.substr(at, InputRecording::MAX_TEXT_BYTES);
                add(Line::input(mFrame, step, e));
            }
            continue;
        }
        add(Line::input(mFrame, step, e));
    }
    mEvents.clear();
    if (mEngine && (mEngine->screen().width != mWidth || mEngine->screen().height != mHeight)) {
        mWidth = mEngine->screen().width;
        mHeight = mEngine->screen().height;
        add(Line::size(mFrame, step, mWidth, mHeight));
    }
    if (!wrote && mLastStep != step) add(Line::of(mFrame, step, Line::Kind::Step));
    mLastStep = step;
    if (wrote) flush();
    return double(step);
}

void RecordingPlatform::finish() {
    if (mFinished) return;
    mFinished = true;
    if (mFrame > 0)
        write(InputRecording::formatLine(
            InputRecording::Line::of(mFrame, mLastStep.value_or(0), InputRecording::Line::Kind::Quit)));
    flush();
    if (mOut && std::fclose(mOut) != 0) {
        common::Log::line("Recording: the file could not be closed");
        mFailed = true;
    }
    mOut = nullptr;
}

void RecordingPlatform::write(const std::string& line) {
    if (!mOut) return;
    mBuffer += line;
    mBuffer += '\n';
}

void RecordingPlatform::flush() {
    if (!mOut || mBuffer.empty()) return;
    // Written at the end of every frame that has lines, so a run that crashes keeps its input.
    if (std::fwrite(mBuffer.data(), 1, mBuffer.size(), mOut) != mBuffer.size() || std::fflush(mOut) != 0) {
        common::logf("Recording: the file cannot be written (%s); the rest of the run is not recorded",
                     std::strerror(errno));
        std::fclose(mOut);
        mOut = nullptr;
        mFailed = true;
    }
    mBuffer.clear();
}

} // namespace engine
