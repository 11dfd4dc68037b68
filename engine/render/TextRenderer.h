#pragma once
// Text through SDL_ttf. A text is rasterised at the pixel size it covers on the output, so it
// is as sharp at 4K as at 1080p, and the result is kept while it is drawn frame after frame;
// a text not drawn for a while is dropped. Texts share a few large page textures, so a screen
// full of labels costs the accelerated renderer a batch, not a texture switch per label.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::render {

class TextRenderer {
public:
    enum class Align { Left = 0, Center = 1, Right = 2 };

    // The font the game uses unless a text names another.
    static constexpr const char* DEFAULT_FONT = "DejaVuSans";
    // Frames a text may go undrawn before its texture is dropped.
    static constexpr int KEEP_FRAMES = 120;
    // Side of a page texture, and how many pages there may be before further texts get
    // textures of their own (as does a text too big for a page).
    static constexpr int PAGE_SIZE = 512;
    static constexpr int MAX_PAGES = 8;

    explicit TextRenderer(SDL_Renderer* renderer, int pageSize = PAGE_SIZE, int maxPages = MAX_PAGES);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The font file of a name: a path to a .ttf, or a file name in the fonts folder without
    // extension ("DejaVuSans", "DejaVuSans-Bold").
    static std::optional<std::string> fontFile(std::string_view name);

    // White text (colour it with the texture's colour modulation) of the given pixel height,
    // lines split at '\n'. Null for an empty text or a missing font (logged once per font).
    const Texture* render(std::string_view font, int pixelSize, std::string_view utf8, Align align = Align::Left);

    // Call once a frame after drawing: forgets texts unused for KEEP_FRAMES frames.
    void endFrame();
    size_t cachedTexts() const { return mTexts.size(); }
    size_t pageCount() const { return mPages.size(); }

private:
    TTF_Font* font(std::string_view name, int pixelSize);
    struct Cached;
    // Puts the rasterised text into a page; false when no page has room and none may be added.
    bool toPage(SDL_Surface* surface, Cached& into);

    struct Page {
        std::unique_ptr<Texture> texture;
        ShelfPacker packer;
    };

    struct FontCloser {
        void operator()(TTF_Font* f) const;
    };
    struct Cached {
        std::unique_ptr<Texture> texture;
        long lastFrame = 0;
        int page = -1; // -1: a texture of its own
        ShelfPacker::Rect place;
    };
    SDL_Renderer* mRenderer;
    int mPageSize;
    int mMaxPages;
    bool mReady = false;
    long mFrame = 0;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> mFonts; // null = missing
    std::vector<Page> mPages; // before the texts: they view the pages
    std::map<std::tuple<std::string, int, int, std::string>, Cached> mTexts;
};

} // namespace engine::render
