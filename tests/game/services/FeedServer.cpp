/*
 * Answers HTTP requests on the loopback: an accept loop gives each connection a thread, which
 * reads one request, counts its path and sends the matching route or a 404. The route map is read
 * without a lock and so must be complete before start(), while the counts and the list of threads
 * share mMutex. Waits for input last 20 ms at a time so that mStop is soon seen.
 */
#include "FeedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace servicestest {

FeedServer::FeedServer() {
    mListen = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back, so url() works before
    // start().
    addr.sin_port = 0;
    bind(mListen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(mListen, 32);
    socklen_t len = sizeof addr;
    getsockname(mListen, reinterpret_cast<sockaddr*>(&addr), &len);
    mPort = ntohs(addr.sin_port);
}

FeedServer::~FeedServer() {
    mStop = true;
    // The acceptor ends first so that no connection is added after the swap. The joins run outside
    // the lock because a connection thread takes mMutex to count its hit.
    if (mAcceptor.joinable()) mAcceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mMutex);
        connections.swap(mConnections);
    }
    for (std::thread& t : connections) t.join();
    close(mListen);
}

void FeedServer::start() {
    mAcceptor = std::thread([this] { serve(); });
}

std::string FeedServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

int FeedServer::hits(const std::string& path) const {
    std::lock_guard lock(mMutex);
    const auto it = mHits.find(path);
    return it == mHits.end() ? 0 : it->second;
}

int FeedServer::totalHits() const {
    std::lock_guard lock(mMutex);
    int n = 0;
    for (const auto& [path, count] : mHits) n += count;
    return n;
}

void FeedServer::serve() {
    while (!mStop) {
        pollfd p{mListen, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const int client = accept(mListen, nullptr, nullptr);
        if (client < 0) continue;
        std::lock_guard lock(mMutex);
        mConnections.emplace_back([this, client] {
            answer(client);
            close(client);
        });
    }
}

bool FeedServer::sendAll(int client, const char* data, size_t size) {
    while (size > 0 && !mStop) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process.
        const ssize_t n = send(client, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return size == 0;
}

void FeedServer::answer(int client) {
    std::string request;
    char buf[2048];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !mStop) {
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, size_t(n));
    }
    // The path lies between the first two spaces: "GET /a HTTP/1.0" gives start 3, end 6 and "/a";
    // with fewer than two spaces it is empty.
    const size_t start = request.find(' ');
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    {
        std::lock_guard lock(mMutex);
        ++mHits[path];
    }
    const auto it = mRoutes.find(path);
    const Route r = it != mRoutes.end() ? it->second : Route{404, "not found", 0, false};
    if (r.stall) {
        // Held until the client hangs up or the test ends.
        while (!mStop) {
            pollfd p{client, POLLIN, 0};
            if (poll(&p, 1, 20) > 0 && recv(client, buf, sizeof buf, 0) <= 0) return;
        }
        return;
    }
    const size_t length = std::max(r.padTo, r.body.size());
    const std::string head = "HTTP/1.0 " + std::to_string(r.status) +
                             " X\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
    if (!sendAll(client, head.data(), head.size()) || !sendAll(client, r.body.data(), r.body.size())) return;
    const std::string zeros(64 * 1024, '\0');
    // A body of 10 bytes padded to 150000 is followed by pieces of 65536, 65536 and 18918 zeros.
    for (size_t sent = r.body.size(); sent < length;) {
        const size_t n = std::min(zeros.size(), length - sent);
        if (!sendAll(client, zeros.data(), n)) return;
        sent += n;
    }
}

} // namespace servicestest
