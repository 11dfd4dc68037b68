#pragma once
// The art bake's list of pictures ("pictures.txt": resource path, pixel width, pixel height,
// pixels per game pixel, tab-separated). It tells the game size of every baked picture, also
// when an override of another pixel size replaces it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class PictureManifest {
public:
    struct Entry {
        int width = 0;
        int height = 0;
        float scale = 1.0f;
        float gameWidth() const { return width / scale; }
        float gameHeight() const { return height / scale; }
    };

    // Reads the manifest's text; malformed lines are skipped with a log line. Answers the
    // number of entries read.
    int parse(std::string_view text);
    bool loadFile(const std::string& path);

    std::optional<Entry> find(std::string_view resourcePath) const;
    size_t size() const { return mEntries.size(); }
    // Every listed path that starts with prefix ("gfx/tile/"), in order.
    std::vector<std::string> pathsUnder(std::string_view prefix) const;

private:
    std::map<std::string, Entry, std::less<>> mEntries;
};

} // namespace engine::render
