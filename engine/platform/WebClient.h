#pragma once
// Fetches http and https addresses on worker threads (libcurl). Requests are started from the
// main thread and answered through WebRequest handles; nothing calls back into game code.
// Destroying the client cancels what is still running and joins the workers.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/WebRequest.h"

namespace engine::platform {

class WebClient {
public:
    struct Options {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 30000;
        size_t maxBytes = 16u << 20; // a larger body fails the request
        int maxPictureSide = 4096;   // larger pictures fail to decode
        int workers = 4;             // fetches running at once
        std::string userAgent = "mossbrook";
    };

    WebClient();
    explicit WebClient(Options options);
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    WebRequest fetchText(std::string url);
    WebRequest fetchPicture(std::string url);

    // True for "http://..." and "https://..." (any letter case of the scheme), false otherwise.
    static bool isWebAddress(std::string_view url);

    const Options& options() const { return mOptions; }

private:
    WebRequest start(std::string url, WebRequest::Kind kind);
    void workerLoop();
    void perform(WebRequest::State& state);

    Options mOptions;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::shared_ptr<WebRequest::State>> mQueue;
    std::vector<std::shared_ptr<WebRequest::State>> mRunning;
    std::atomic<bool> mStopping{false};
    std::vector<std::thread> mWorkers;
};

} // namespace engine::platform
