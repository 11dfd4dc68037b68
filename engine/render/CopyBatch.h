#pragma once
// The copies of a frame that go onto the output texel for texel (a picture at its own size,
// unturned and untinted: a board's tiles and the background kept as drawn), held back until
// something else is drawn, and then given out without the pixels a later opaque copy of the
// batch covers. A board's tiles overlap each other and the background two and three deep; on a
// software rasteriser every pixel drawn over is memory moved for nothing, and memory is what a
// settled board's frame waits for.
//
// Whatever goes out paints exactly the pixels the whole batch would have: a pixel a later
// opaque copy covers ends as that copy's texel whatever was under it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace engine::render {

class CopyBatch {
public:
    struct Copy {
        SDL_Texture* texture = nullptr;
        int srcX = 0, srcY = 0;                  // the texel that lands at (x, y)
        int x = 0, y = 0, width = 0, height = 0; // on the output
        bool blend = false;                      // false: the texels replace the pixels
        bool operator==(const Copy&) const = default;
    };

    bool empty() const { return mCopies.empty(); }
    // A copy that does not blend replaces every pixel it reaches, and so hides what was there.
    void add(const Copy& copy);
    // The copies in the order they were added, cut to what no later unblended copy covers on an
    // output of that size (nothing of them past its edges); the batch is empty after. The list
    // is valid until the next call. A still frame brings the batches of the one before: the
    // pieces worked out then serve again.
    const std::vector<Copy>& take(int outputWidth, int outputHeight);

private:
    // Pixels covered so far, in cells of 8 x 8, a bit per pixel (bit 8 * row + column).
    static constexpr int CELL = 8;
    // The columns of cells a copy crosses, and the bits of its pixels in the first and last.
    struct Span {
        int first = 0, last = 0;
        uint64_t head = 0, tail = 0;
    };
    static Span spanOf(const Copy& c);
    void cover(const Copy& c);
    // Appends to mParts the parts of c no cover reaches, as few rectangles as rows of cells
    // allow.
    void visibleParts(const Copy& c);

    std::vector<Copy> mCopies;
    // What the last few batches were worked out to: a frame held back and sent out its copies in
    // several batches (the board's, a window's pictures between texts), and a still frame brings
    // the same batches again.
    struct Worked {
        std::vector<Copy> copies, parts;
        int width = -1, height = -1;
    };
    std::array<Worked, 8> mWorked;
    size_t mNextWorked = 0;
    std::vector<uint64_t> mCells;
    int mColumns = 0, mRows = 0;
    struct Box {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    } mCovered; // around every pixel covered so far
    std::vector<Copy> mParts;
    std::vector<size_t> mPartsOf; // per copy, as worked through (last first): its first part
    struct Run {
        int x0, x1, y0, y1;
    };
    std::vector<Run> mOpen, mNext;
};

} // namespace engine::render
