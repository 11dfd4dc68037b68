#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/Log.h"

namespace engine::render {

namespace {

// Free pixels kept around each text in a page: linear filtering at a text's edge reads one
// pixel beyond it, and two keep that true when a draw rounds the edge half a pixel out.
constexpr int PAGE_GAP = 2;
// What the margin is cleared to: SDL_ttf's own transparent pixels are white too, so filtering
// across a text's edge fades it the same way inside a page as in a texture of its own.
constexpr uint32_t CLEAR_ARGB = 0x00ffffffu;

} // namespace

void TextRenderer::FontCloser::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

TextRenderer::TextRenderer(SDL_Renderer* renderer, int pageSize, int maxPages)
    : mRenderer(renderer), mPageSize(pageSize), mMaxPages(maxPages) {
    mReady = TTF_Init() == 0;
    if (!mReady) common::logf("TextRenderer: no text: %s", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    mTexts.clear();
    mPages.clear();
    mFonts.clear();
    if (mReady) TTF_Quit();
}

std::optional<std::string> TextRenderer::fontFile(std::string_view name) {
    std::error_code ec;
    if (name.find('/') != std::string_view::npos) {
        if (std::filesystem::is_regular_file(std::string(name), ec)) return std::string(name);
        return std::nullopt;
    }
#ifdef GAME_FONT_DIR
    std::string file = std::string(GAME_FONT_DIR) + "/" + std::string(name) + ".ttf";
    if (std::filesystem::is_regular_file(file, ec)) return file;
#endif
    return std::nullopt;
}

TTF_Font* TextRenderer::font(std::string_view name, int pixelSize) {
    auto key = std::make_pair(std::string(name.empty() ? DEFAULT_FONT : name), pixelSize);
    if (const auto it = mFonts.find(key); it != mFonts.end()) return it->second.get();
    std::unique_ptr<TTF_Font, FontCloser> f;
    if (const auto file = fontFile(key.first)) f.reset(TTF_OpenFont(file->c_str(), pixelSize));
    if (!f) common::logf("TextRenderer: no font \"%s\"", key.first.c_str());
    TTF_Font* raw = f.get();
    mFonts.emplace(std::move(key), std::move(f));
    return raw;
}

const Texture* TextRenderer::render(std::string_view fontName, int pixelSize, std::string_view utf8, Align align) {
    if (!mReady || utf8.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, 1024); // beyond that a glyph is bigger than any screen
    auto key = std::make_tuple(std::string(fontName), pixelSize, int(align), std::string(utf8));
    if (auto it = mTexts.find(key); it != mTexts.end()) {
        it->second.lastFrame = mFrame;
        return it->second.texture.get();
    }
    TTF_Font* f = font(fontName, pixelSize);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_LEFT);
    const std::string text(utf8);
    // Wrap length 0: lines break only at '\n'.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) return nullptr;
    Cached c;
    c.lastFrame = mFrame;
    if (!toPage(surface, c)) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(mRenderer, surface);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            c.texture = std::make_unique<Texture>(t);
        }
    }
    SDL_FreeSurface(surface);
    if (!c.texture) return nullptr;
    const Texture* result = c.texture.get();
    mTexts.emplace(std::move(key), std::move(c));
    return result;
}

bool TextRenderer::toPage(SDL_Surface* surface, Cached& into) {
    const int w = surface->w, h = surface->h;
    // A tall block would take half a page on its own: it is cheaper as its own texture.
    if (w + 2 * PAGE_GAP > mPageSize || 2 * (h + 2 * PAGE_GAP) > mPageSize) return false;
    std::optional<ShelfPacker::Rect> spot;
    size_t page = 0;
    for (; page < mPages.size() && !spot; ++page) spot = mPages[page].packer.insert(w, h);
    if (spot) {
        --page;
    } else {
        if (int(mPages.size()) >= mMaxPages) return false;
        SDL_Texture* t =
            SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, mPageSize, mPageSize);
        if (!t) {
            common::logf("TextRenderer: no text page (%s); texts get textures of their own", SDL_GetError());
            mMaxPages = int(mPages.size());
            return false;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        mPages.push_back(Page{std::make_unique<Texture>(t), ShelfPacker(mPageSize, mPageSize, PAGE_GAP)});
        page = mPages.size() - 1;
        spot = mPages[page].packer.insert(w, h);
        if (!spot) return false;
    }
    Page& p = mPages[page];

    // The text and its margin go up in one piece, which also clears whatever an expired text
    // left in that place.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    bool uploaded = false;
    if (argb && SDL_LockSurface(argb) == 0) {
        const ShelfPacker::Rect slot = p.packer.slotOf(*spot);
        std::vector<uint32_t> pixels(size_t(slot.width) * size_t(slot.height), CLEAR_ARGB);
        for (int y = 0; y < h; ++y)
            std::memcpy(&pixels[size_t(y + PAGE_GAP) * size_t(slot.width) + PAGE_GAP],
                        static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch),
                        size_t(w) * sizeof(uint32_t));
        SDL_UnlockSurface(argb);
        const SDL_Rect r{slot.x, slot.y, slot.width, slot.height};
        uploaded = SDL_UpdateTexture(p.texture->sdl(), &r, pixels.data(), slot.width * int(sizeof(uint32_t))) == 0;
    }
    if (argb && argb != surface) SDL_FreeSurface(argb);
    if (!uploaded) {
        p.packer.remove(*spot);
        return false;
    }
    into.texture = std::make_unique<Texture>(*p.texture, spot->x, spot->y, w, h);
    into.page = int(page);
    into.place = *spot;
    return true;
}

void TextRenderer::endFrame() {
    ++mFrame;
    for (auto it = mTexts.begin(); it != mTexts.end();) {
        if (mFrame - it->second.lastFrame <= KEEP_FRAMES) {
            ++it;
            continue;
        }
        if (it->second.page >= 0) mPages[size_t(it->second.page)].packer.remove(it->second.place);
        it = mTexts.erase(it);
    }
}

} // namespace engine::render
