#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the promotion tests: each path answers a fixed
// status and body, optionally padded to a great length (sent in pieces, never held whole) or
// held back without an answer until the client gives up. Every connection has its own thread,
// so a stalled answer does not hold up the others. Counts the requests of each path.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace servicestest {

class FeedServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        size_t padTo = 0;   // body followed by zero bytes up to this length
        bool stall = false; // never answer
    };

    FeedServer();
    ~FeedServer();
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    // Routes are set before start().
    void route(const std::string& path, Route r) { mRoutes[path] = std::move(r); }
    void start();
    std::string url(const std::string& path) const;
    int hits(const std::string& path) const;
    int totalHits() const;

private:
    void serve();
    void answer(int client);
    bool sendAll(int client, const char* data, size_t size);

    std::map<std::string, Route> mRoutes;
    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mAcceptor;
    mutable std::mutex mMutex;
    std::vector<std::thread> mConnections;
    std::map<std::string, int> mHits;
};

} // namespace servicestest
