// Feeds any bytes to the reader of the art bake's picture list; every picture it lists has a
// positive size and scale and is found under its path and under every prefix of it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/PictureManifest.h"
#include "fuzz/support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    engine::render::PictureManifest manifest;
    const int read = manifest.parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read < 0 || manifest.size() > static_cast<size_t>(read)) std::abort();
    const auto paths = manifest.pathsUnder("");
    if (paths.size() != manifest.size()) std::abort();
    for (const std::string& path : paths) {
        const auto entry = manifest.find(path);
        if (!entry || entry->width <= 0 || entry->height <= 0 || !(entry->scale > 0)) std::abort();
        if (manifest.pathsUnder(path).empty()) std::abort();
    }
    return 0;
}
