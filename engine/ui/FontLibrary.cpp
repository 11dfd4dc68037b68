/*
 * Opens fonts through SDL_ttf to measure text without drawing it. Measuring goes through font,
 * which gets the path from fontFile and keeps one open handle per name and size; both caches
 * remember failures as well as successes. Without a usable font the measuring falls back instead
 * of failing: widths are 0, so wrap breaks only at newlines, and lineHeight returns the size
 * itself. The caches have no lock, so calls from several threads must not overlap.
 */
#include "engine/ui/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "common/Log.h"
#include "engine/render/TextRenderer.h"

namespace engine {

void FontLibrary::Closer::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    mReady = TTF_Init() == 0;
    if (!mReady) common::logf("FontLibrary: no fonts: %s", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The fonts have to be closed while SDL_ttf is still running; left to the member's own
    // destructor, they would close after TTF_Quit.
    mFonts.clear();
    if (mReady) TTF_Quit();
}

std::optional<std::string> FontLibrary::fontFile(std::string_view name) {
    if (name.empty()) name = render::TextRenderer::DEFAULT_FONT;
    if (const auto it = mFiles.find(name); it != mFiles.end()) return it->second;
    std::optional<std::string> file = render::TextRenderer::fontFile(name);
#ifdef GAME_FONT_DIR
    // Other font packages install their families next to the renderer's fonts folder.
    if (!file && name.find('/') == std::string_view::npos) {
        std::error_code ec;
        const std::filesystem::path families = std::filesystem::path(GAME_FONT_DIR).parent_path();
        for (const auto& dir : std::filesystem::directory_iterator(families, ec)) {
            const auto candidate = dir.path() / (std::string(name) + ".ttf");
            if (std::filesystem::is_regular_file(candidate, ec)) {
                file = candidate.string();
                break;
            }
        }
    }
#endif
    if (!file) common::logf("FontLibrary: no font \"%.*s\"", int(name.size()), name.data());
    // A miss is stored too, as nullopt, so the folder search and the log line happen once per
    // name.
    mFiles.emplace(std::string(name), file);
    return file;
}

TTF_Font* FontLibrary::font(std::string_view name, int size) {
    if (!mReady || size <= 0) return nullptr;
    // Larger sizes are capped before the key is made, so they all share the entry for 1024.
    size = std::min(size, 1024);
    auto key = std::make_pair(std::string(name), size);
    if (const auto it = mFonts.find(key); it != mFonts.end()) return it->second.get();
    std::unique_ptr<TTF_Font, Closer> f;
    if (const auto file = fontFile(name)) f.reset(TTF_OpenFont(file->c_str(), size));
    TTF_Font* raw = f.get();
    // A font that failed to open is stored as null, and later calls return that null without
    // trying the file again.
    mFonts.emplace(std::move(key), std::move(f));
    return raw;
}

float FontLibrary::lineWidth(std::string_view fontName, int size, std::string_view utf8) {
    TTF_Font* f = font(fontName, size);
    if (!f || utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return float(w);
}

bool FontLibrary::canDraw(std::string_view fontName, std::string_view utf8) {
    TTF_Font* f = font(fontName, 24);
    if (!f) return false;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length, and 0 marks a byte that cannot start one. For
        // the bytes C3 A9, n is 2 and cp starts as 3; the second byte adds its low six bits, 29
        // hex, making E9 hex.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > utf8.size()) return false;
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(utf8[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        i += n;
        if (cp != ' ' && !TTF_GlyphIsProvided32(f, cp)) return false;
    }
    return true;
}

float FontLibrary::lineHeight(std::string_view fontName, int size) {
    TTF_Font* f = font(fontName, size);
    return f ? float(TTF_FontLineSkip(f)) : float(size);
}

std::vector<std::string> FontLibrary::wrap(std::string_view fontName, int size, std::string_view utf8, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The comparison includes the end of the text, so a trailing newline yields a last empty line:
    // "a\n" gives "a" and "", and an empty text gives one empty line.
    while (start <= utf8.size()) {
        const size_t nl = utf8.find('\n', start);
        const std::string_view para =
            utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (maxWidth <= 0 || lineWidth(fontName, size, para) <= maxWidth) {
            lines.emplace_back(para);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= para.size()) {
                const size_t sp = para.find(' ', pos);
                const std::string_view word =
                    para.substr(pos, sp == std::string_view::npos ? std::string_view::npos : sp - pos);
                const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // Words are added while the line still fits. With a maxWidth of 100, a first word
                // 60 wide and a pair 130 wide, the first word is pushed and the second starts the
                // next line. An empty line takes its word at any width, which keeps the loop
                // moving.
                if (!line.empty() && lineWidth(fontName, size, candidate) > maxWidth) {
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = candidate;
                }
                if (sp == std::string_view::npos) break;
                pos = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace engine
