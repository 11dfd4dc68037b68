#pragma once
// Replaces a file so that a crash or a failed write at any point leaves either the old file
// or the new one whole: write a temporary file beside it, flush and fsync it, rename it over
// the old one, then fsync the folder.
#include <string>
#include <string_view>

namespace common {

class AtomicFile {
public:
    // Answers false and fills error (when given) with the reason; the old file is untouched.
    static bool write(const std::string& path, std::string_view data, std::string* error = nullptr);

    // Tests simulate a crash or a full disk at a given point of the write.
    enum class FailPoint { None, Open, Write, BeforeRename };
    static void setFailPoint(FailPoint p);
};

} // namespace common
