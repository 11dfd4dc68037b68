/*
 * Fetches text and pictures with curl on a small pool of threads. Starting a request queues a
 * shared state and may add a worker; a worker takes the state, runs the transfer, decodes a
 * picture if one was asked for, and marks it done last. The mutex guards the queue and the running
 * list, but is not held during a transfer. Results are published by the release store to done, so
 * nothing may be written to a state after it.
 */
#include "engine/platform/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/platform/PictureCodec.h"

namespace engine::platform {
namespace {

void initCurlOnce() {
    // curl_global_init is not thread-safe: once, before the first worker runs.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the curl callbacks work on. It lives on the stack of perform, which is enough because curl
// calls them only during curl_easy_perform.
struct Transfer {
    WebRequest::State* state = nullptr;
    const std::atomic<bool>* stopping = nullptr;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Counts the bytes that really arrive, before appending them, so the limit also holds when the
    // server announces no length.
    if (t->state->text.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    t->state->text.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // Returning 1 makes curl stop with CURLE_ABORTED_BY_CALLBACK, which perform reports as
    // cancelled. This is how both a cancelled request and a closing client end a running transfer.
    return t->state->cancelled.load(std::memory_order_relaxed) || t->stopping->load() ? 1 : 0;
}

} // namespace

WebClient::WebClient() : WebClient(Options{}) {}

WebClient::WebClient(Options options) : mOptions(std::move(options)) {
    // With no worker at all, queued requests would never finish.
    mOptions.workers = std::max(1, mOptions.workers);
}

WebClient::~WebClient() {
    {
        std::lock_guard lock(mMutex);
        // Set under the mutex, so a worker about to sleep cannot miss the wake-up. Workers leave
        // without emptying the queue, so the waiting requests are finished here.
        mStopping = true;
        for (auto& s : mQueue) {
            s->error = "cancelled";
            s->done.store(true, std::memory_order_release);
        }
        mQueue.clear();
    }
    mWake.notify_all();
    // The lock is released by now; workers need it to wake up and to leave their loop.
    for (auto& t : mWorkers) t.join();
}

bool WebClient::isWebAddress(std::string_view url) {
    const size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    // The scheme ignores case. Going through unsigned char matters because std::tolower is
    // undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return false;
    // A host must follow, and control characters or blanks have no place in an address.
    if (url.size() <= colon + 3) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

WebRequest WebClient::fetchText(std::string url) { return start(std::move(url), WebRequest::Kind::Text); }

WebRequest WebClient::fetchPicture(std::string url) { return start(std::move(url), WebRequest::Kind::Picture); }

WebRequest WebClient::start(std::string url, WebRequest::Kind kind) {
    // A refused address becomes a failed request at once and never reaches the queue or a thread.
    if (!isWebAddress(url)) return WebRequest::failed(url, kind, "refused address (http and https only): " + url);
    auto state = std::make_shared<WebRequest::State>();
    state->url = std::move(url);
    state->kind = kind;
    {
        std::lock_guard lock(mMutex);
        mQueue.push_back(state);
        // Adds a thread only when there is more work than threads. With one worker busy and one
        // request queued, 1 < 1 + 1 starts a second; with that worker idle, 1 < 1 + 0 is false and
        // it is woken instead.
        if (int(mWorkers.size()) < mOptions.workers && mWorkers.size() < mQueue.size() + mRunning.size()) {
            initCurlOnce();
            mWorkers.emplace_back([this] { workerLoop(); });
        }
    }
    mWake.notify_one();
    return WebRequest(state);
}

void WebClient::workerLoop() {
    for (;;) {
        std::shared_ptr<WebRequest::State> state;
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mQueue.empty(); });
            if (mStopping) return;
            state = mQueue.front();
            mQueue.pop_front();
            // Moved from queue to running list under one lock, so start never misses it when
            // counting work.
            mRunning.push_back(state);
        }
        perform(*state);
        {
            std::lock_guard lock(mMutex);
            mRunning.erase(std::find(mRunning.begin(), mRunning.end(), state));
        }
        // Release order lets a thread that sees done with an acquire load also see all that
        // perform wrote.
        state->done.store(true, std::memory_order_release);
    }
}

void WebClient::perform(WebRequest::State& state) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        state.error = "web client unavailable";
        return;
    }
    Transfer t;
    t.state = &state;
    t.stopping = &mStopping;
    t.maxBytes = mOptions.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, state.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is followed inside curl and does not pass through isWebAddress, so the schemes
    // are limited here too.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // no SIGALRM on worker threads
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, mOptions.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, mOptions.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(mOptions.maxBytes));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, mOptions.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Without this curl does not call onProgress, and cancelling would have no effect on a running
    // transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &state.status);
    curl_easy_cleanup(curl);

    // The order matters: the refusal in onBody reaches us as a plain write error, so tooLarge has
    // to be tested before the general case.
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        state.error = "cancelled";
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        state.error = "response larger than " + std::to_string(mOptions.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        state.error = "timed out";
    } else if (code != CURLE_OK) {
        // Curl does not fill the buffer for every failure; the general text for the code then
        // stands in.
        state.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (state.status >= 400) {
        // For curl a 404 page is a completed transfer, so the status has to be turned into an
        // error here.
        state.error = "HTTP " + std::to_string(state.status);
    }
    if (!state.error.empty()) {
        // A failed request keeps no partial body.
        state.text.clear();
        return;
    }
    if (state.kind == WebRequest::Kind::Picture) {
        // A view of the downloaded bytes, not a copy, so text must stay unchanged until decoding
        // ends.
        const auto bytes = std::span(reinterpret_cast<const uint8_t*>(state.text.data()), state.text.size());
        PictureCodec::Decoded decoded = PictureCodec::decode(bytes, mOptions.maxPictureSide);
        if (decoded.picture)
            state.picture = std::move(decoded.picture);
        else {
            state.error = decoded.error;
            state.text.clear();
        }
    }
}

} // namespace engine::platform
