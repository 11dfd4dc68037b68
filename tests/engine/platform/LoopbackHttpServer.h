#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the web client's tests. Each route answers a fixed
// status and body; a route may hold the answer back until the server stops, to test timeouts.
#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace enginetest {

class LoopbackHttpServer {
public:
    struct Route {
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        bool stall = false; // never answer (the client must time out)
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();

    void route(const std::string& path, Route r) { mRoutes[path] = std::move(r); }
    // Starts serving; the routes must be set before.
    void start();
    std::string url(const std::string& path) const;
    int port() const { return mPort; }

private:
    void serve();
    void answer(int client);

    std::map<std::string, Route> mRoutes;
    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

} // namespace enginetest
