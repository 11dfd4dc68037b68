/*
 * Answers each call with a constant and ignores its arguments: saving and creating fail, reading
 * and looking up find nothing. removeFolder alone reports success, since a folder that was never
 * kept is already gone.
 */
#include "game/core/NoneFileSystem.h"

namespace core {

bool NoneFileSystem::save(const std::string&, std::string_view) { return false; }
std::string NoneFileSystem::load(bool, const std::string&) { return {}; }
bool NoneFileSystem::exists(bool, const std::string&) const { return false; }
std::optional<std::string> NoneFileSystem::resolve(bool, const std::string&) const { return std::nullopt; }
bool NoneFileSystem::createFolder(const std::string&) { return false; }
bool NoneFileSystem::removeFolder(const std::string&) { return true; }
std::string NoneFileSystem::keepAside(const std::string&, std::string_view) { return {}; }

} // namespace core
