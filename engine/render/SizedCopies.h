#pragma once
// Copies of pictures at the size a drawing keeps showing them at, for a software rasteriser.
// It scales a picture drawn at a size other than its own through temporary pictures on every
// frame: a HUD button of 120 pixels shown at 69 costs several times a copy of 69 pixels. Once
// one picture has been drawn at one size for SETTLE_FRAMES frames and SETTLE_SECONDS, a copy at
// that size is made from its file on a worker (halved, then averaged the rest of the way, as the
// tile atlas makes its copies) and drawn texel for texel from then on, its opaque middle copied
// (see OpaqueBands). A copy not drawn from for KEEP_FRAMES frames is let go.
//
// Pictures are known here by address and serial only: each frame's end looks them up among the
// texture cache's, and forgets the ones the cache no longer holds without reading them.
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Picture.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace engine::render {

class SizedCopies {
public:
    static constexpr double SETTLE_SECONDS = 0.25;
    static constexpr int SETTLE_FRAMES = 3;
    static constexpr int KEEP_FRAMES = 30;
    // The largest copy made, in texels (1 MB): a picture shown larger is scaled as it is drawn.
    static constexpr int64_t MAX_TEXELS = 512 * 512;

    // Copies are uploaded in `order` (the output's).
    SizedCopies(SDL_Renderer* renderer, Texture::PixelOrder order) : mRenderer(renderer), mOrder(order) {}

    // A picture is being drawn whole and unturned at width x height output pixels: the copy at
    // that size (rounded) to draw instead, or null while there is none.
    const Texture* copyOf(const Texture& picture, float width, float height);

    using Textures = std::map<std::string, std::unique_ptr<Texture>, std::less<>>;
    using FileOf = std::function<std::optional<std::string>(const std::string& path)>;
    // Once a frame after presenting, with the pictures the cache holds and where their files are.
    void endFrame(double now, const Textures& textures, const FileOf& fileOf);
    // A size is waiting to settle or its copy is being made: frames must go on being drawn.
    bool settling() const { return mMaking.valid() || !mQueued.empty() || mWaiting; }
    // Blocks until the copies being made are ready (the next endFrame takes them).
    void waitForCopies() const {
        if (mMaking.valid()) mMaking.wait();
    }
    void clear();
    // Copies made and kept.
    size_t count() const;

private:
    struct Drawn {
        int width = 0, height = 0, times = 0;
    };
    struct Entry {
        uint64_t serial = 0;
        Drawn drawn[4]; // the sizes drawn this frame
        bool copyDrawn = false;
        int width = 0, height = 0; // the size settling, being made or made
        int frames = 0;
        double since = 0;
        bool making = false, failed = false;
        int unused = 0; // frames the copy was not drawn from
        int idle = 0;   // frames the picture was not drawn at all
        uint64_t seen = 0;
        std::unique_ptr<Texture> copy;
    };
    struct Job {
        const Texture* picture = nullptr; // only a key: never read
        uint64_t serial = 0;
        std::string path, file;
        int width = 0, height = 0;
        platform::Picture made; // in the copies' order
        Texture::Coverage coverage;
        OpaqueBands bands;
        std::string error;
    };
    void step(const Texture* picture, Entry& entry, const std::string& path, double now, const FileOf& fileOf);
    void takeMade();

    SDL_Renderer* mRenderer;
    Texture::PixelOrder mOrder;
    std::unordered_map<const Texture*, Entry> mEntries;
    std::vector<Job> mQueued;
    bool mWaiting = false;
    uint64_t mFrame = 0;
    std::future<std::vector<Job>> mMaking; // last: waits when destroyed
};

} // namespace engine::render
