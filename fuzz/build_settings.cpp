// Feeds any bytes to the build settings reader; whatever it reads, the feed address and the
// language checks answer.
#include <cstdint>
#include <string_view>

#include "fuzz/support/QuietLog.h"
#include "game/core/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    core::BuildSettings settings;
    if (settings.loadFromXmlData(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz")) {
        (void)settings.PromoUrl();
        for (const std::string& language : settings.Languages) (void)settings.hasLanguage(language);
        (void)settings.hasLanguage(settings.DefaultLanguage);
    }
    return 0;
}
