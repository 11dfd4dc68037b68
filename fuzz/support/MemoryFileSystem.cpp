/*
 * Answers storage calls from the Files map alone, so a target can plant a file before the reader
 * runs and look at the bytes afterwards. Folder calls report success and change nothing.
 */
#include "fuzz/support/MemoryFileSystem.h"

namespace fuzzing {

bool MemoryFileSystem::save(const std::string& filename, std::string_view text) {
    Files[filename] = std::string(text);
    return true;
}

// The content folder is not ours to fill: reads from it find nothing.
std::string MemoryFileSystem::load(bool streaming, const std::string& filename) {
    if (streaming) return {};
    const auto it = Files.find(filename);
    return it == Files.end() ? std::string() : it->second;
}

bool MemoryFileSystem::exists(bool streaming, const std::string& filename) const {
    return !streaming && Files.count(filename) > 0;
}

std::optional<std::string> MemoryFileSystem::resolve(bool, const std::string&) const { return std::nullopt; }
bool MemoryFileSystem::createFolder(const std::string&) { return true; }
bool MemoryFileSystem::removeFolder(const std::string&) { return true; }

// A second call for the same name replaces the earlier .corrupt copy and still counts.
std::string MemoryFileSystem::keepAside(const std::string& filename, std::string_view) {
    const auto it = Files.find(filename);
    if (it == Files.end()) return {};
    const std::string aside = filename + ".corrupt";
    // Inserting into a std::map leaves it valid, so the old entry can still be erased by name.
    Files[aside] = std::move(it->second);
    Files.erase(filename);
    ++KeptAside;
    return aside;
}

} // namespace fuzzing
