/*
 * Answers HTTP requests on a loopback socket from one background thread. The constructor already
 * binds and listens, so the port and url() are usable before start() launches serve(), which
 * accepts clients and hands each to answer(). Clients are served one after another, so a stalled
 * route keeps later ones waiting. Every wait is a short poll, so that mStop is noticed soon and
 * the destructor's join returns.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace enginetest {

LoopbackHttpServer::LoopbackHttpServer() {
    mListen = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(mListen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so parallel test runs do not collide; getsockname
    // below reads back which it was.
    addr.sin_port = 0;
    bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(mListen, 16);
    socklen_t len = sizeof addr;
    getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    mStop = true;
    // The socket is closed only after the thread has ended, since serve() still polls it until
    // then.
    if (mThread.joinable()) mThread.join();
    close(mListen);
}

void LoopbackHttpServer::start() {
    mThread = std::thread([this] { serve(); });
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

void LoopbackHttpServer::serve() {
    while (!mStop) {
        pollfd p{mListen, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const int client = accept(mListen, nullptr, nullptr);
        if (client < 0) continue;
        answer(client);
        close(client);
    }
}

void LoopbackHttpServer::answer(int client) {
    std::string request;
    char buf[1024];
    // Read the request head (bounded: a test request is small).
    for (int i = 0; i < 200 && request.find("\r\n\r\n") == std::string::npos && !mStop; ++i) {
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, size_t(n));
    }
    const size_t start = request.find(' ');
    // The path is what stands between the first two spaces: "GET /a HTTP/1.1" gives "/a". A head
    // without them gives an empty path.
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    const auto it = mRoutes.find(path);
    Route r = it != mRoutes.end() ? it->second : Route{404, "text/plain", "not found", false};
    if (r.stall) {
        // Hold the connection without answering until the client gives up or the test ends.
        for (int i = 0; i < 500 && !mStop; ++i) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 20) > 0 && recv(client, buf, sizeof buf, 0) <= 0) return;
        }
        return;
    }
    std::string head = "HTTP/1.0 " + std::to_string(r.status) + " X\r\nContent-Type: " + r.contentType +
                       "\r\nContent-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string all = head + r.body;
    size_t sent = 0;
    while (sent < all.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return; otherwise SIGPIPE would end the test process.
        const ssize_t n = send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

} // namespace enginetest
