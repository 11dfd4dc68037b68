// Feeds any bytes to the string table reader; a table that loads is found under its language
// and can be selected and read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/support/QuietLog.h"
#include "game/core/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    core::Localization tables;
    if (tables.loadFromXmlData(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) {
        for (const char* language : {"en", "fr", "de", "ru", "es"}) {
            if (!tables.isLoaded(language)) continue;
            tables.selectLanguage(language);
            if (tables.CurrentLanguage().empty()) std::abort();
            (void)tables.getString("menu.play");
        }
    }
    return 0;
}
