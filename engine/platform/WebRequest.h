#pragma once
// The main thread's handle on one web fetch. The worker fills the result and then marks it
// done; the main thread polls done() once a frame (a sequence awaits it) and only then reads
// the result, so the two never touch the same field at the same time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Picture.h"

namespace engine::platform {

class WebRequest {
public:
    enum class Kind { Text, Picture };

    // Everything the worker shares with the handle.
    struct State {
        std::string url;
        Kind kind = Kind::Text;
        std::atomic<bool> done{false};
        std::atomic<bool> cancelled{false};
        // Written by the worker before done is set, read by the main thread after.
        long status = 0;
        std::string error;
        std::string text; // the body as received (for pictures too)
        std::optional<Picture> picture;
    };

    WebRequest() = default;
    explicit WebRequest(std::shared_ptr<State> state) : mState(std::move(state)) {}

    // A request that failed before it started (refused scheme, no client): done at once.
    static WebRequest failed(std::string url, Kind kind, std::string error);

    bool valid() const { return mState != nullptr; }
    bool done() const { return !mState || mState->done.load(std::memory_order_acquire); }
    // Done without an error.
    bool succeeded() const { return done() && mState && mState->error.empty(); }
    const std::string& url() const;
    // Empty on success and while running; the reason otherwise ("HTTP 404", "timed out", ...).
    const std::string& error() const;
    const std::string& text() const;
    const std::optional<Picture>& picture() const;
    long status() const { return done() && mState ? mState->status : 0; }

    // Asks the worker to give up; the request then ends with the error "cancelled".
    void cancel();

private:
    std::shared_ptr<State> mState;
};

} // namespace engine::platform
