/*
 * Hands results out by reference, falling back to shared empty values while no request exists or
 * the worker is still running, so the main thread never reads a field that may be half written.
 */
#include "engine/platform/WebRequest.h"

namespace engine::platform {
namespace {
const std::string kEmpty;
const std::string kRunning;
const std::optional<Picture> kNoPicture;
} // namespace

WebRequest WebRequest::failed(std::string url, Kind kind, std::string error) {
    auto state = std::make_shared<State>();
    state->url = std::move(url);
    state->kind = kind;
    state->error = std::move(error);
    // Stored last: release pairs with the acquire load in done(), so a reader that sees true also
    // sees the fields set above.
    state->done.store(true, std::memory_order_release);
    return WebRequest(std::move(state));
}

const std::string& WebRequest::url() const { return mState ? mState->url : kEmpty; }

const std::string& WebRequest::error() const {
    static const std::string noRequest = "no request";
    if (!mState) return noRequest;
    return done() ? mState->error : kRunning;
}

const std::string& WebRequest::text() const { return done() && mState ? mState->text : kEmpty; }

const std::optional<Picture>& WebRequest::picture() const { return done() && mState ? mState->picture : kNoPicture; }

void WebRequest::cancel() {
    if (mState) mState->cancelled.store(true, std::memory_order_relaxed);
}

} // namespace engine::platform
