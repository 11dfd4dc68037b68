#pragma once
// Fonts opened for measuring text (no renderer needed, so headless runs know how wide a text
// is and where its lines break). A font is named like the renderer's fonts ("DejaVuSans",
// "DejaVuSans-Bold") or by a family installed beside them ("Comfortaa-Bold").
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace engine {

class FontLibrary {
public:
    static FontLibrary& shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font file of a name; nullopt (logged once per name) when there is none.
    std::optional<std::string> fontFile(std::string_view name);
    // Width of one line in pixels of a font of this pixel size; 0 without the font.
    float lineWidth(std::string_view font, int size, std::string_view utf8);
    // The distance between two lines' baselines.
    float lineHeight(std::string_view font, int size);
    // The text broken into lines at '\n' and, when maxWidth > 0, at spaces so that no line is
    // wider than maxWidth (a word wider than that stands on a line of its own).
    std::vector<std::string> wrap(std::string_view font, int size, std::string_view utf8, float maxWidth);
    // Whether the font has a glyph for every character of the text (a name typed in a script
    // or with symbols the font lacks would draw as empty boxes). False without the font or for
    // text that is not UTF-8.
    bool canDraw(std::string_view font, std::string_view utf8);

private:
    TTF_Font* font(std::string_view name, int size);
    struct Closer {
        void operator()(TTF_Font* f) const;
    };
    bool mReady = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, Closer>> mFonts; // null: missing
    std::map<std::string, std::optional<std::string>, std::less<>> mFiles;
};

} // namespace engine
