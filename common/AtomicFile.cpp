/*
 * Replaces files by way of a temporary file beside the target, and recognises the names such
 * temporary files carry. write() joins the path, the mark, the process id and a random part into a
 * name, fills that file, flushes it and renames it into place; writerOf() takes the same kind of
 * name apart, so the two have to agree on its form. The fail point and the queued random parts are
 * shared by the whole process and steer every write(), the one as an atomic, the other under its
 * mutex.
 */
#include "common/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <unistd.h>

namespace common {
namespace {

constexpr std::string_view TMP_MARK = ".tmp-";
constexpr int MAX_NAME_TRIES = 100;

std::atomic<AtomicFile::FailPoint> gFailPoint{AtomicFile::FailPoint::None};
std::mutex gQueuedMutex;
std::deque<std::string> gQueuedParts;

// Gives a failing caller its return value and the reason in one statement; a null error just drops
// the reason.
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// "a/b" gives "a", "b" gives "." and "/b" gives "/"; the last needs its own case, since the text
// before that slash is empty.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Not the game's seedable random source: a replayed seed must not make the names guessable.
std::string randomPart() {
    {
        // Queued parts are used up in order before any random one; the lock is held only for this
        // look.
        std::lock_guard lock(gQueuedMutex);
        if (!gQueuedParts.empty()) {
            std::string part = std::move(gQueuedParts.front());
            gQueuedParts.pop_front();
            return part;
        }
    }
    // One device per thread, so drawing from it needs no lock.
    static thread_local std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int word = 0; word < 4; ++word) {
        // Each of the four words gives its low 16 bits as four digits, lowest first (0x12ab
        // becomes "ba21"), 16 digits in all.
        uint32_t bits = device();
        for (int i = 0; i < 4; ++i, bits >>= 4) out.push_back(digits[bits & 15]);
    }
    return out;
}

bool allDigits(std::string_view s, size_t maxLength) {
    if (s.empty() || s.size() > maxLength) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool allHex(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

void AtomicFile::setFailPoint(FailPoint p) { gFailPoint = p; }

void AtomicFile::queueRandomParts(std::vector<std::string> parts) {
    std::lock_guard lock(gQueuedMutex);
    gQueuedParts.assign(parts.begin(), parts.end());
}

std::optional<pid_t> AtomicFile::writerOf(std::string_view fileName) {
    // The last mark counts, so a file whose own name holds the mark is still read rightly; a mark
    // at the very start has no file name before it.
    const size_t at = fileName.rfind(TMP_MARK);
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    std::string_view rest = fileName.substr(at + TMP_MARK.size());
    const size_t dash = rest.find('-');
    // For "save.tmp-123-ab" the rest is "123-ab": "ab" must be hex and "123" stays as the process
    // id. Without a dash the whole rest is the id.
    if (dash != std::string_view::npos) {
        if (!allHex(rest.substr(dash + 1))) return std::nullopt;
        rest = rest.substr(0, dash);
    }
    // Nine digits are at most 999999999, which a 32-bit pid_t holds, so the sum below cannot
    // overflow.
    if (!allDigits(rest, 9)) return std::nullopt;
    pid_t pid = 0;
    for (char c : rest) pid = pid * 10 + (c - '0');
    if (pid <= 0) return std::nullopt;
    return pid;
}

bool AtomicFile::write(const std::string& path, std::string_view data, std::string* error) {
    // Read once, so a fail point changed by another thread cannot take effect halfway through a
    // write.
    const FailPoint fp = gFailPoint.load();
    const std::string stem = path + std::string(TMP_MARK) + std::to_string(::getpid()) + "-";
    std::string tmp;
    int fd = -1;
    // O_EXCL makes the file new (and refuses a link of any kind under the name); a name taken
    // already, by a planted file or a crashed write of this same process id, is drawn again.
    for (int attempt = 0; fd < 0; ++attempt) {
        tmp = stem + randomPart();
        if (fp == FailPoint::Open) return fail(error, "simulated failure opening " + tmp);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) break;
        if (errno == EINTR) continue;
        // Only a taken name is drawn again; another error ends the write at once, and so does a
        // name still taken on the hundredth try.
        if (errno != EEXIST || attempt + 1 == MAX_NAME_TRIES)
            return fail(error, std::string("cannot create ") + tmp + ": " + std::strerror(errno));
    }
    auto abandon = [&](const std::string& what) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(error, what);
    };
    size_t done = 0;
    while (done < data.size()) {
        // For 10 bytes the simulated failure lets 5 through and then gives up; for 1 byte it gives
        // up before writing, as half of 1 rounds down to 0.
        if (fp == FailPoint::Write && done >= data.size() / 2) return abandon("simulated failure writing " + tmp);
        size_t chunk = data.size() - done;
        if (fp == FailPoint::Write) chunk = std::max<size_t>(1, data.size() / 2 - done);
        const ssize_t n = ::write(fd, data.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(std::string("cannot write ").append(tmp).append(": ").append(std::strerror(errno)));
        }
        // The system may take fewer bytes than asked, so the loop goes on from what was really
        // written.
        done += static_cast<size_t>(n);
    }
    // The contents must reach the disk before the rename does, or a crash could leave the new name
    // on an incomplete file. The message is built before abandon() runs, so its close and unlink
    // cannot change errno first.
    if (::fsync(fd) != 0) return abandon("cannot flush " + tmp + ": " + std::strerror(errno));
    if (fp == FailPoint::BeforeRename) return abandon("simulated failure before renaming " + tmp);
    // Does not go through abandon(), which would close the descriptor a second time. The reason is
    // kept before unlink can overwrite errno.
    if (::close(fd) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(error, "cannot close " + tmp + ": " + why);
    }
    // A crash before this point leaves the old file whole and the temporary file beside it,
    // which the next start removes (writerOf tells it the writer has ended).
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(error, "cannot rename " + tmp + " to " + path + ": " + why);
    }
    // The rename is a change to the folder, so the folder is flushed too. A failure here is not
    // reported, as the new file is already in place.
    const int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace common
