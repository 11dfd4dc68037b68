/*
 * Provides a 32-digit hexadecimal id that lasts between runs. A stored id that passes isValid is
 * reused; otherwise a new one is drawn, handed to the file writer and returned whether or not it
 * could be stored.
 */
#include "engine/platform/DeviceId.h"

#include <filesystem>

#include "common/DataFile.h"
#include "common/FileWriter.h"
#include "common/Log.h"

namespace engine::platform {

bool DeviceId::isValid(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceId::loadOrCreate(const std::string& folder, common::Random& random) {
    const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
    auto file = common::DataFile::read(path, MAX_FILE_BYTES);
    if (file.status == common::DataFile::Status::Ok) {
        // The file is written with a line end, while isValid wants exactly 32 characters, so
        // trailing line ends and blanks are cut first.
        std::string id = std::move(file.text);
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (isValid(id)) return id;
    } else if (file.status == common::DataFile::Status::NotRegular) {
        common::logf("DeviceId: %s is not a regular file; a new id replaces it", FILE_NAME);
    } else if (file.status == common::DataFile::Status::TooLarge) {
        common::logf("DeviceId: %s is larger than %ju bytes; a new id replaces it", FILE_NAME, MAX_FILE_BYTES);
    } else if (file.status == common::DataFile::Status::Unreadable) {
        common::logf("DeviceId: cannot read %s: %s; a new id replaces it", FILE_NAME, file.error.c_str());
    }
    static const char digits[] = "0123456789abcdef";
    std::string id;
    // Indexes must stay within 0 to 15; 16 would pick the string's closing zero.
    for (int i = 0; i < 32; ++i) id.push_back(digits[random.range(0, 16)]);
    std::error_code ec;
    // With an error code a failed creation does not throw, and the new id is still returned.
    std::filesystem::create_directories(folder, ec);
    common::FileWriter::shared().write(path, id + "\n", "DeviceId: cannot keep the device id");
    return id;
}

} // namespace engine::platform
