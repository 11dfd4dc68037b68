#pragma once
// The device identifier the analytics facade reports: a random id made on the first run and
// kept in the data folder, so it is stable for an installation and says nothing about the
// hardware.
#include <cstdint>
#include <string>

#include "common/Random.h"

namespace engine::platform {

class DeviceId {
public:
    static constexpr const char* FILE_NAME = ".deviceid";
    // An id and a line end; anything much larger is not an id file.
    static constexpr uintmax_t MAX_FILE_BYTES = 1024;

    // The id stored in folder/.deviceid; when there is none (or it is not a valid id) a new one
    // is drawn from random, written there and returned. Only a regular file of at most
    // MAX_FILE_BYTES is read; anything else is logged and replaced. If it cannot be written, the new id
    // still serves this run.
    static std::string loadOrCreate(const std::string& folder, common::Random& random);

    // 32 lower-case hexadecimal digits.
    static bool isValid(const std::string& id);
};

} // namespace engine::platform
