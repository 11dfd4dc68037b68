#pragma once
// Replaces a file so that a crash or a failed write at any point leaves either the old file
// or the new one whole: write a temporary file beside it, flush and fsync it, rename it over
// the old one, then fsync the folder.
//
// The temporary file is made new under a name no one can guess ("<name>.tmp-<pid>-<random>")
// and never through a link, so nothing planted in the folder can redirect a save; a failed
// write removes it. The process id in the name tells a later start whose file it was.
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace common {

class AtomicFile {
public:
    // Answers false and fills error (when given) with the reason; the old file is untouched
    // and no temporary file is left behind.
    static bool write(const std::string& path, std::string_view data, std::string* error = nullptr);

    // The process that was writing a temporary file of this name (the file name alone, without
    // its folder), or nullopt when it is not one. Also knows the "<name>.tmp-<pid>" of earlier
    // versions of the game.
    static std::optional<pid_t> writerOf(std::string_view fileName);

    // Tests simulate a full disk or a failure at a given point of the write.
    enum class FailPoint { None, Open, Write, BeforeRename };
    static void setFailPoint(FailPoint p);
    // Tests fix the random part of the next temporary names, so they can plant files there.
    static void queueRandomParts(std::vector<std::string> parts);
};

} // namespace common
