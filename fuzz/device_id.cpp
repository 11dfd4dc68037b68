// Feeds any bytes to the device id reader as the file ".deviceid"; the id it answers is always
// a valid one, and the next run reads the same id back.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/Random.h"
#include "engine/platform/DeviceId.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    static const fuzzing::ScratchFile file(engine::platform::DeviceId::FILE_NAME);
    file.write(std::string_view(reinterpret_cast<const char*>(data), size));

    common::Random random(7);
    const std::string id = engine::platform::DeviceId::loadOrCreate(file.folder(), random);
    if (!engine::platform::DeviceId::isValid(id)) std::abort();
    if (engine::platform::DeviceId::loadOrCreate(file.folder(), random) != id) std::abort();
    return 0;
}
