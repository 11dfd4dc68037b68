#include "engine/platform/DeviceId.h"

#include <filesystem>

#include "common/AtomicFile.h"
#include "common/Log.h"
#include "common/TextResources.h"

namespace engine::platform {

bool DeviceId::isValid(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceId::loadOrCreate(const std::string& folder, common::Random& random) {
    const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
    if (auto text = common::readWholeFile(path)) {
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (isValid(id)) return id;
    }
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id.push_back(digits[random.range(0, 16)]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::string error;
    if (!common::AtomicFile::write(path, id + "\n", &error))
        common::logf("DeviceId: cannot keep the device id: %s", error.c_str());
    return id;
}

} // namespace engine::platform
