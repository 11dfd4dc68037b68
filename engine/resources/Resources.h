#pragma once
// Resources addressed by a path without extension ("gfx/tile/tile07", "levelmobile/03",
// "sfx/click", "prefabs/ui/ui_fader_pref"), found in the search order of ResourceRoots with
// the extensions of their kind. Lookups are cached, so "does it exist" costs a map lookup
// after the first time; a missing resource answers empty and is logged once per path.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ResourceRoots.h"

namespace engine {

enum class ResourceKind { Text, Picture, Sound, Object, Material };

class Resources {
public:
    explicit Resources(ResourceRoots roots = ResourceRoots::buildDefaults());

    void setRoots(ResourceRoots roots);
    const ResourceRoots& roots() const { return mRoots; }
    static std::span<const std::string_view> extensions(ResourceKind kind);
    static const char* kindName(ResourceKind kind);

    // The file behind a resource path; "" when there is none (not logged).
    const std::string& locate(ResourceKind kind, std::string_view path);
    // A picture file outside the resource folders (one the player put into the content folder),
    // drawn and measured under a key of its own from now on; a key with the file's extension
    // never hides a picture resource.
    void addPictureFile(std::string key, std::string file);
    bool exists(ResourceKind kind, std::string_view path) { return !locate(kind, path).empty(); }

    // A text resource (".xml", then ".txt"), read once and cached.
    std::optional<std::string> text(std::string_view path);

    // The cached object of a kind and path, made by loader(file) on first use. Loaders of
    // pictures and sounds live with the presentation layer; a loader answering null counts
    // as missing.
    template <class T>
    std::shared_ptr<T> load(ResourceKind kind, std::string_view path,
                            const std::function<std::shared_ptr<T>(const std::string& file)>& loader) {
        const std::string key = cacheKey(kind, path);
        if (auto it = mObjects.find(key); it != mObjects.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> made;
        if (const std::string& file = locate(kind, path); !file.empty()) made = loader(file);
        if (!made) reportMissing(kind, path);
        mObjects[key] = made; // a miss is cached too
        return made;
    }

    // Logs "Resources: missing <kind> '<path>'" the first time for each path.
    void reportMissing(ResourceKind kind, std::string_view path);
    // Forgets every cached lookup, text and object.
    void clear();

    // Asks the renderer to let go of the pictures under a folder ("gfx/tile/") that it has
    // loaded, at its next frame: a set the game no longer shows, such as the tile set the player
    // switched away from. Drawn again later, they are loaded again.
    void releasePictures(std::string folder) { mReleasedPictures.push_back(std::move(folder)); }
    // Every folder asked for so far, in order: a painter lets go of those past the ones it has
    // handled, so a second painter (a screenshot's) takes nothing from the first.
    const std::vector<std::string>& releasedPictures() const { return mReleasedPictures; }

private:
    static std::string cacheKey(ResourceKind kind, std::string_view path);
    ResourceRoots mRoots;
    std::map<std::string, std::string, std::less<>> mLocated;
    std::map<std::string, std::optional<std::string>, std::less<>> mTexts;
    std::map<std::string, std::shared_ptr<void>, std::less<>> mObjects;
    std::map<std::string, bool, std::less<>> mReported;
    std::map<std::string, std::string, std::less<>> mPictureFiles;
    std::vector<std::string> mReleasedPictures;
};

} // namespace engine
