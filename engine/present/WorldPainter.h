#pragma once
// Draws the world through the main camera onto a renderer: the camera's background, then every
// active drawable by drawing order (ties in creation order), then the canvases over them. It
// also tells whether a frame would look like the last one drawn, so a window can leave a still
// screen alone.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Engine;

class WorldPainter {
public:
    // Pictures are looked up through the engine's resources from now on.
    explicit WorldPainter(render::Renderer& renderer);

    // A digest of what the next frame would show (camera, output size, every drawable).
    uint64_t signature() const;
    // Whether the next frame differs from the last one painted (or something animates).
    bool needsPaint() const;
    // Draws the frame (does not present it). Without a main camera the output is cleared black.
    void paint();
    // Draws only when needsPaint() or force; answers whether it drew.
    bool paintIfChanged(bool force = false);

    int paintedFrames() const { return mPainted; }

    // The world as it is now, drawn on a software renderer of that size (the same picture on
    // every machine and driver) and written as a PNG; false (logged) on failure.
    static bool writeScreenshot(const std::string& file, int width, int height);
    render::Renderer& renderer() { return mRenderer; }

private:
    // The picture folders the engine's configuration packs into atlases.
    void takeAtlasFolders();
    // Lets go of the picture folders the game has asked to release since the last frame.
    void releasePictures();
    void drawAll();

    render::Renderer& mRenderer;
    std::vector<std::string> mAtlasFolders;
    size_t mReleasesHandled = 0;
    uint64_t mLastSignature = 0;
    std::string mReadAheadScene; // the scene whose pictures were read ahead
    bool mHasPainted = false;
    int mPainted = 0;
};

} // namespace engine
