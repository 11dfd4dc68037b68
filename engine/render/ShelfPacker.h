#pragma once
// Places pictures that come and go (rasterised texts) in one square sheet, row by row. Each
// row, a shelf, takes pictures of about its height side by side; a shelf whose pictures are
// all gone is free again, and free shelves next to each other join, so a sheet whose texts
// have all expired is whole again. Every picture keeps a margin of `gap` pixels on each side
// that nothing else uses, so linear filtering at its edge never reaches a neighbour.
#include <optional>
#include <vector>

namespace engine::render {

class ShelfPacker {
public:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };

    ShelfPacker(int width, int height, int gap);

    // Where a picture of this size goes (its own pixels, the margin around it is the caller's
    // to clear); nullopt when the sheet has no room for it.
    std::optional<Rect> insert(int width, int height);
    // Gives back what insert handed out.
    void remove(const Rect& picture);

    // The rectangle a picture owns in the sheet: the picture and its margin.
    Rect slotOf(const Rect& picture) const;
    bool empty() const { return mLive == 0; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int gap() const { return mGap; }

private:
    struct Shelf {
        int y = 0, height = 0;
        int used = 0; // width taken from the left; freed only when the whole shelf is
        int live = 0; // pictures on it
    };
    Rect place(Shelf& shelf, int slotWidth, int width, int height);
    void joinFreeShelves();

    int mWidth, mHeight, mGap;
    int mLive = 0;
    std::vector<Shelf> mShelves; // top to bottom, each starting where the one before ends
};

} // namespace engine::render
