/*
 * Sends each line to up to three places, standard error, a file and the capture, under one mutex
 * that also guards their settings. logf() formats and passes the result to Log::line(); the query
 * methods look only at captured lines.
 */
#include "common/Log.h"

#include <cstdarg>
#include <cstdio>

namespace common {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool toStderr = true;
    bool capturing = false;
    std::vector<std::string> lines;
};

// Made on first use, so logging also works from the constructors of other static objects.
LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::line(std::string_view text) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed line by line, so the lines before a crash of the program are not lost in the
        // buffer.
        std::fflush(s.file);
    }
    if (s.capturing) s.lines.emplace_back(text);
}

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    // On failure the file stays null, and lines go on to the other places.
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::setStderr(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void Log::startCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.lines.clear();
}

void Log::stopCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
}

std::vector<std::string> Log::captured() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

// Takes no lock itself: count() does, and the mutex cannot be locked twice by one thread.
bool Log::contains(std::string_view exactLine) { return count(exactLine) > 0; }

int Log::count(std::string_view exactLine) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (const auto& l : s.lines)
        if (l == exactLine) ++n;
    return n;
}

bool Log::containsPrefix(std::string_view prefix) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // substr stops at the line's end, so a line shorter than the prefix simply differs; an empty
    // prefix matches any captured line.
    for (const auto& l : s.lines)
        if (std::string_view(l).substr(0, prefix.size()) == prefix) return true;
    return false;
}

void Log::clearCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void logf(const char* fmt, ...) {
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    if (n < 0) return;
    // The count leaves out the closing zero: 1023 characters still fit the buffer, 1024 do not and
    // take the longer way.
    if (static_cast<size_t>(n) < sizeof buf) {
        Log::line(std::string_view(buf, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The first pass used the arguments up, so they are started afresh for the second, into a
    // buffer of the exact size.
    va_start(args, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    va_end(args);
    // Drops the closing zero, which must not reach the log.
    big.resize(static_cast<size_t>(n));
    Log::line(big);
}

} // namespace common
