#pragma once
// A text in the element's rectangle: a font by name, a size in canvas units, a colour, an
// alignment in the box (rows upper, middle, lower; columns left, centre, right) and, when
// wrap is set, lines broken at spaces to fit the box's width. Texts are UTF-8 (Latin and
// Cyrillic alike). preferredWidth is what the text covers, measured without a renderer (the
// consent screen sizes its underlines from it). A text in a box of fixed size may shrink to
// fit (bestFit): it is drawn at the largest size from fontSize down to minFontSize at which
// its lines fit the box, and at minFontSize when none does.
//
// In a file:
//   <component type="Text" text="Play" font="DejaVuSans-Bold" fontSize="36" color="#fff8e8"
//              alignment="4" wrap="true" raycastTarget="false"/>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    std::string font = "DejaVuSans";
    int fontSize = 24;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 18;

    static void describe(ComponentFields<Text>& f);

    void setText(std::string_view t) { text = std::string(t); }
    // The size the text is drawn at: fontSize, or with bestFit what fits the box.
    int shownFontSize() const;
    // The lines as drawn (wrapped to the box when wrap is set).
    std::vector<std::string> lines() const;
    // The widest line and the height of all lines, in canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    // A caret before the character with this byte offset (input fields); -1 for none.
    void setCaret(int byteOffset) { mCaret = byteOffset; }
    int caret() const { return mCaret; }
    // Where the caret's left edge is in the element's own space (first line).
    float caretX() const;

    void draw(UiDrawContext& ctx) override;
    void hashInto(uint64_t& h) const override;

private:
    float lineStartX(float lineWidth) const;
    std::vector<std::string> linesAt(int size) const;
    int mCaret = -1;
    // The last fitted size and what it was fitted for (a text is measured once, not each frame).
    struct Fit {
        std::string text, font;
        int fontSize = 0, minFontSize = 0;
        float width = -1, height = -1;
        bool wrap = false;
        int shown = 0;
    };
    mutable Fit mFit;
};

} // namespace engine
