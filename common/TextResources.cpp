/*
 * Finds texts by path through one process-wide source: load forwards to the source setActive
 * stored last and answers nullopt without one. The folder source reads through readWholeFile, the
 * memory source from a map filled by set.
 */
#include "common/TextResources.h"

#include <fstream>
#include <sstream>

namespace common {
namespace {
TextResources* gActive = nullptr;
}

TextResources* TextResources::active() { return gActive; }
void TextResources::setActive(TextResources* source) { gActive = source; }

std::optional<std::string> TextResources::load(std::string_view path) {
    if (!gActive) return std::nullopt;
    return gActive->loadText(path);
}

FolderTextResources::FolderTextResources(std::string folder) : mFolder(std::move(folder)) {}

std::optional<std::string> FolderTextResources::loadText(std::string_view path) {
    const std::string base = mFolder + "/" + std::string(path);
    // With both a.xml and a.txt in the folder, "a" gives a.xml, since the first file that reads
    // wins.
    for (const char* ext : {".xml", ".txt", ""}) {
        if (auto t = readWholeFile(base + ext)) return t;
    }
    return std::nullopt;
}

void MemoryTextResources::set(std::string path, std::string text) { mTexts[std::move(path)] = std::move(text); }

std::optional<std::string> MemoryTextResources::loadText(std::string_view path) {
    const auto it = mTexts.find(path);
    if (it == mTexts.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets failbit on ss, not on in, so it answers an empty text, not nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(ss).str();
}

} // namespace common
