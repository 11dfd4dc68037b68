// Feeds any bytes to the key-value store as its file. What loads is saved and read again: the
// second reading gives back the same file, so a value never changes or goes by being stored.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/Log.h"
#include "engine/core/KeyValueStore.h"
#include "fuzz/support/ScratchFile.h"

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        common::Log::setStderr(false);
        return true;
    }();
    (void)quiet;
    static const fuzzing::ScratchFile file("prefs.xml");
    file.write(std::string_view(reinterpret_cast<const char*>(data), size));

    engine::KeyValueStore store(file.path());
    store.load();
    if (!store.save()) std::abort();
    const std::string first = contentsOf(file.path());
    engine::KeyValueStore again(file.path());
    again.load();
    if (!again.save() || contentsOf(file.path()) != first) std::abort();
    (void)again.getInt("promo_date");
    (void)again.getFloat("volume");
    (void)again.getString("promo_date");
    return 0;
}
