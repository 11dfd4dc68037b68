#include "common/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace common {
namespace {

std::atomic<AtomicFile::FailPoint> gFailPoint{AtomicFile::FailPoint::None};

bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

void AtomicFile::setFailPoint(FailPoint p) { gFailPoint = p; }

bool AtomicFile::write(const std::string& path, std::string_view data, std::string* error) {
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    const FailPoint fp = gFailPoint.load();
    if (fp == FailPoint::Open) return fail(error, "simulated failure opening " + tmp);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, std::string("cannot create ") + tmp + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < data.size()) {
        if (fp == FailPoint::Write && done >= data.size() / 2) {
            ::close(fd);
            return fail(error, "simulated failure writing " + tmp);
        }
        size_t chunk = data.size() - done;
        if (fp == FailPoint::Write) chunk = std::max<size_t>(1, data.size() / 2 - done);
        const ssize_t n = ::write(fd, data.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(error, std::string("cannot write ").append(tmp).append(": ").append(why));
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(error, "cannot flush " + tmp + ": " + why);
    }
    if (::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(error, "cannot close " + tmp + ": " + why);
    }
    // A crash here leaves the old file whole and a stray temporary file beside it.
    if (fp == FailPoint::BeforeRename) return fail(error, "simulated failure before renaming " + tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(error, "cannot rename " + tmp + " to " + path + ": " + why);
    }
    const int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace common
