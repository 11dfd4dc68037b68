// Feeds any bytes to the material reader; a material that reads holds finite values only and
// keeps them, and a copy that changes one leaves the first alone.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/present/Material.h"
#include "fuzz/support/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietLog();
    auto material = engine::Material::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!material) return 0;
    engine::Material copy = *material;
    for (const auto& [key, value] : material->floats()) {
        if (!std::isfinite(value) || !material->hasFloat(key) || material->getFloat(key, value + 1) != value)
            std::abort();
        copy.setFloat(key, value + 1);
        if (material->getFloat(key) != value) std::abort();
    }
    return 0;
}
