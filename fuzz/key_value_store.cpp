// Feeds any bytes to the key-value store as its file. What loads is saved and read again, twice:
// what the store wrote always reads again, and from the second save on the file does not change,
// so a value never changes or goes by being stored. (The first save may change what the file
// held: bytes that are not UTF-8 are written as U+FFFD, so two such keys can become one.)
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "common/Xml.h"
#include "engine/core/KeyValueStore.h"
#include "fuzz/support/QuietLog.h"
#include "fuzz/support/ScratchFile.h"

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    static const fuzzing::ScratchFile file("prefs.xml");
    file.write(std::string_view(reinterpret_cast<const char*>(data), size));

    engine::KeyValueStore store(file.path());
    store.load();
    if (!store.save()) std::abort();
    pugi::xml_document written;
    if (!common::xml::parse(written, contentsOf(file.path()), "written") || !written.child("prefs")) std::abort();
    engine::KeyValueStore read(file.path());
    read.load();
    if (!read.save()) std::abort();
    const std::string second = contentsOf(file.path());
    engine::KeyValueStore again(file.path());
    again.load();
    if (!again.save() || contentsOf(file.path()) != second) std::abort();
    (void)again.getInt("promo_date");
    (void)again.getFloat("volume");
    (void)again.getString("promo_date");
    return 0;
}
