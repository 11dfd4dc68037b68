#pragma once

#include <string>
#include <vector>

namespace artbake {

// After the pictures are baked: the manifest the engine reads to know each picture's pixels
// per game pixel, and one contact sheet per picture folder. Runs on every build, so it only
// rewrites what changed.
class PictureIndex {
public:
    struct Picture {
        std::string resource; // "gfx/tile/tile07"
        int width = 0;
        int height = 0;
        double scale = 0.0;
    };

    PictureIndex(std::string bakedDir, std::string metaDir, std::string contactDir)
        : mBakedDir(std::move(bakedDir)), mMetaDir(std::move(metaDir)), mContactDir(std::move(contactDir)) {}

    // Each list file names resource paths, one a line, as the bake rules wrote them.
    bool readLists(const std::vector<std::string>& listFiles, std::string& error);
    bool writeManifest(std::string& error) const;
    bool writeContactSheets(std::string& error) const;

    const std::vector<Picture>& pictures() const { return mPictures; }

    // The manifest's line for one picture: path, width, height and scale, tab-separated.
    static std::string manifestLine(const Picture& p);

private:
    std::string mBakedDir;
    std::string mMetaDir;
    std::string mContactDir;
    std::vector<Picture> mPictures;
};

} // namespace artbake
