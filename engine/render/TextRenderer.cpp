#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "common/Log.h"

namespace engine::render {

void TextRenderer::FontCloser::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

TextRenderer::TextRenderer(SDL_Renderer* renderer) : mRenderer(renderer) {
    mReady = TTF_Init() == 0;
    if (!mReady) common::logf("TextRenderer: no text: %s", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    mTexts.clear();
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
    SDL_Texture* t = SDL_CreateTextureFromSurface(mRenderer, surface);
    SDL_FreeSurface(surface);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Cached c{std::make_unique<Texture>(t), mFrame};
    const Texture* result = c.texture.get();
    mTexts.emplace(std::move(key), std::move(c));
    return result;
}

void TextRenderer::endFrame() {
    ++mFrame;
    std::erase_if(mTexts, [this](const auto& e) { return mFrame - e.second.lastFrame > KEEP_FRAMES; });
}

} // namespace engine::render
