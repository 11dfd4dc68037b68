#pragma once
// The game's log: every diagnostic line goes through here. Lines go to standard error,
// to an optional log file, and to an in-memory capture that tests read.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace common {

class Log {
public:
    // Writes one line. Thread-safe; the line should not end with a newline.
    static void line(std::string_view text);

    // Opens (appends to) a log file in addition to standard error. Empty path closes it.
    static bool setFile(const std::string& path);
    static void setStderr(bool enabled);

    // The capture keeps every line written while it is on, so tests can assert exact lines.
    static void startCapture();
    static void stopCapture();
    static std::vector<std::string> captured();
    static bool contains(std::string_view exactLine);
    static int count(std::string_view exactLine);
    static bool containsPrefix(std::string_view prefix);
    static void clearCapture();
};

// Formats like printf into one log line.
void logf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace common
