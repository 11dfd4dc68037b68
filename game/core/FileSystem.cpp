#include "game/core/FileSystem.h"

#include "game/core/PlatformHelper.h"

#include <iterator>

#include "game/core/NoneFileSystem.h"

namespace core {
namespace {
std::unique_ptr<FileSystem>& slot() {
    static std::unique_ptr<FileSystem> impl;
    return impl;
}
} // namespace

FileSystem::~FileSystem() {
    if (common::FileStore::active() == this) common::FileStore::setActive(nullptr);
}

bool FileSystem::save(const std::string& filename, std::istream& stream) {
    stream.clear();
    stream.seekg(0);
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return save(filename, std::string_view(text));
}

// The phone build knows its player by the base nickname; a build with the mobile flag off has
// none, so its menus let players name and choose their profiles.
std::string FileSystem::getNickname() const { return PlatformHelper::isMobile() ? "Player" : ""; }

bool FileSystem::saveFile(const std::string& name, std::string_view text) { return save(name, text); }

std::optional<std::string> FileSystem::loadFile(const std::string& name) {
    std::string text = load(false, name);
    if (text.empty()) return std::nullopt;
    return text;
}

FileSystem& FileSystem::Impl() {
    static NoneFileSystem none;
    return slot() ? *slot() : none;
}

bool FileSystem::hasImpl() { return slot() != nullptr; }

void FileSystem::setImpl(std::unique_ptr<FileSystem> fs) {
    common::FileStore::setActive(fs.get());
    slot() = std::move(fs);
}

} // namespace core
