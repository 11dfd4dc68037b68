#pragma once
// Reads a whole file of the player's data folder. Only a regular file is read (a FIFO planted
// under the name would hang the start, a link to a device would never end), and never more
// than the caller's limit, so a file costs no more memory than the limit allows. The checks are
// made on the opened file, not on the name, so nothing can be swapped in between.
#include <cstdint>
#include <string>

namespace common {

class DataFile {
public:
    enum class Status { Ok, Missing, NotRegular, TooLarge, Unreadable };

    struct Result {
        Status status = Status::Missing;
        std::string text;  // only for Ok
        std::string error; // why it could not be read, for Unreadable
    };

    static Result read(const std::string& path, uintmax_t maxBytes);
};

} // namespace common
