/*
 * Reads a file in one pass: open, check kind and size on the descriptor, then read to the end into
 * a buffer that grows at need. Each early return closes the descriptor once it is open, and text
 * is filled only on success.
 */
#include "common/DataFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {

DataFile::Result DataFile::read(const std::string& path, uintmax_t maxBytes) {
    Result r;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means a folder in the path is really a file, so nothing can exist under that
        // name either.
        r.status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        r.error = std::strerror(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = Status::Unreadable;
        r.error = std::strerror(errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = Status::NotRegular;
        ::close(fd);
        return r;
    }
    if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
        r.status = Status::TooLarge;
        ::close(fd);
        return r;
    }
    // The size is read again as the file is read: it may grow in between.
    std::string text;
    // The spare byte lets the read that finds the end happen without growing: for 100 bytes the
    // buffer is 101, one read fills 100 and the next returns 0.
    text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            // A full buffer longer than the limit proves that the file holds at least one byte too
            // many.
            if (text.size() > maxBytes) {
                r.status = Status::TooLarge;
                ::close(fd);
                return r;
            }
            // A buffer of 1 grows to 4098, but never beyond one byte over the limit.
            text.resize(static_cast<size_t>(std::min<uintmax_t>(maxBytes + 1, text.size() * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = Status::Unreadable;
            r.error = std::strerror(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        r.status = Status::TooLarge;
        return r;
    }
    text.resize(done);
    r.status = Status::Ok;
    r.text = std::move(text);
    return r;
}

} // namespace common
