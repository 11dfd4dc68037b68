/*
 * Turns extensionless resource paths into files and remembers every answer, found or not. Requests
 * go through locate, which checks its cache, then the registered picture files, then the root
 * folders. Text results and loaded objects sit in caches of their own above it, so a change on
 * disk stays unseen until clear empties them. Misses are logged separately from lookup, which lets
 * existence checks stay silent.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "common/Log.h"
#include "common/TextResources.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, 2> kText{".xml", ".txt"};
constexpr std::array<std::string_view, 3> kPicture{".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 3> kSound{".ogg", ".wav", ".mp3"};
constexpr std::array<std::string_view, 1> kObject{".xml"};

// Resource paths come from content files; one must never reach outside the resource folders.
bool isSafePath(std::string_view path) {
    // A leading slash would make the path absolute, a backslash may act as a separator, and a zero
    // byte would cut the name short in system calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= also visits the empty part after a trailing slash: "gfx/" has size 4, start reaches
    // 4, and the empty part is refused.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}
} // namespace

Resources::Resources(ResourceRoots roots) : mRoots(std::move(roots)) {}

void Resources::setRoots(ResourceRoots roots) {
    mRoots = std::move(roots);
    // Cached files and objects came from the old folders, so they must go with them.
    clear();
}

std::span<const std::string_view> Resources::extensions(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Text: return kText;
    case ResourceKind::Picture: return kPicture;
    case ResourceKind::Sound: return kSound;
    case ResourceKind::Object:
    case ResourceKind::Material: return kObject;
    }
    // A value outside the enum gets no extensions, so locate finds no file in the folders for it.
    return {};
}

const char* Resources::kindName(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Text: return "text";
    case ResourceKind::Picture: return "picture";
    case ResourceKind::Sound: return "sound";
    case ResourceKind::Object: return "template";
    case ResourceKind::Material: return "material";
    }
    return "resource";
}

// The kind prefix keeps equal paths apart: Object and Material both use ".xml" but need separate
// entries, so kindName must stay distinct for each kind.
std::string Resources::cacheKey(ResourceKind kind, std::string_view path) {
    return std::string(kindName(kind)) + ":" + std::string(path);
}

const std::string& Resources::locate(ResourceKind kind, std::string_view path) {
    const std::string key = cacheKey(kind, path);
    if (auto it = mLocated.find(key); it != mLocated.end()) return it->second;
    if (kind == ResourceKind::Picture) {
        if (auto it = mPictureFiles.find(path); it != mPictureFiles.end()) return it->second;
    }
    std::string found;
    if (isSafePath(path)) {
        std::error_code ec;
        // Folder order outranks extension order: a .jpg in the override folder beats a .png in the
        // baked one.
        for (const std::string& root : mRoots.searchOrder()) {
            for (std::string_view ext : extensions(kind)) {
                std::string candidate = root + "/" + std::string(path) + std::string(ext);
                if (std::filesystem::is_regular_file(candidate, ec)) {
                    found = std::move(candidate);
                    break;
                }
            }
            if (!found.empty()) break;
        }
    }
    // Misses are stored as "" too, refused paths included. The returned reference points into the
    // map and lasts until clear, or addPictureFile for that key, erases the entry.
    return mLocated.emplace(key, std::move(found)).first->second;
}

std::optional<std::string> Resources::text(std::string_view path) {
    // A stored nullopt also counts as a hit, so a missing text is not searched for again.
    if (auto it = mTexts.find(path); it != mTexts.end()) return it->second;
    std::optional<std::string> t;
    if (const std::string& file = locate(ResourceKind::Text, path); !file.empty()) t = common::readWholeFile(file);
    if (!t) reportMissing(ResourceKind::Text, path);
    mTexts.emplace(std::string(path), t);
    return t;
}

void Resources::addPictureFile(std::string key, std::string file) {
    // locate reads mLocated before mPictureFiles, so an earlier answer, such as a cached miss,
    // would otherwise hide the new file.
    mLocated.erase(cacheKey(ResourceKind::Picture, key));
    mPictureFiles.insert_or_assign(std::move(key), std::move(file));
}

void Resources::reportMissing(ResourceKind kind, std::string_view path) {
    const std::string key = cacheKey(kind, path);
    if (mReported.count(key)) return;
    mReported.emplace(key, true);
    common::logf("Resources: missing %s '%.*s'", kindName(kind), int(path.size()), path.data());
}

// Registered picture files and the released-folder list survive, since neither can be rebuilt from
// the roots. Emptying mReported lets a resource that is still missing be logged again.
void Resources::clear() {
    mLocated.clear();
    mTexts.clear();
    mObjects.clear();
    mReported.clear();
}

} // namespace engine
