/*
 * Works from the last copy back to the first, keeping a bit mask of the pixels that later opaque
 * copies will cover. take() clips each copy, visibleParts() cuts it into rectangles against the
 * mask, and only then does cover() add it to the mask, so that a copy never hides itself. The
 * pieces come out last copy first and are put back into the order of adding. Finished batches are
 * kept and compared first, so a repeated one skips this work.
 */
#include "engine/render/CopyBatch.h"

#include <algorithm>

namespace engine::render {
namespace {

// The bits of a cell's pixels in columns [c0, c1), and in rows [r0, r1) (0..8 each).
uint64_t columnMask(int c0, int c1) { return uint64_t(((1u << c1) - 1u) & ~((1u << c0) - 1u)) * 0x0101010101010101ull; }
// Eight full rows are answered apart because shifting by 64 bits is undefined. Rows [2, 4) give
// 0xFFFF shifted by 16: bits 16 to 31.
uint64_t rowMask(int r0, int r1) { return r1 - r0 >= 8 ? ~0ull : ((1ull << (8 * (r1 - r0))) - 1) << (8 * r0); }

// Cut to the output; false when nothing of it is on it.
bool clip(CopyBatch::Copy& c, int width, int height) {
    const int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
    const int x1 = std::min(c.x + c.width, width), y1 = std::min(c.y + c.height, height);
    if (x0 >= x1 || y0 >= y1) return false;
    // The source must shift before x and y are overwritten: x = -3 with srcX = 10 becomes x = 0
    // with srcX = 13.
    c.srcX += x0 - c.x, c.srcY += y0 - c.y;
    c.x = x0, c.y = y0, c.width = x1 - x0, c.height = y1 - y0;
    return true;
}

} // namespace

void CopyBatch::add(const Copy& copy) {
    if (copy.width > 0 && copy.height > 0) mCopies.push_back(copy);
}

CopyBatch::Span CopyBatch::spanOf(const Copy& c) {
    Span s;
    s.first = c.x / CELL, s.last = (c.x + c.width - 1) / CELL;
    // The right edge within the last cell, 1 to 8. For x = 6 and width 12 the span is cells 0 to 2
    // and end is 2: head has columns 6 and 7, tail columns 0 and 1.
    const int end = c.x + c.width - s.last * CELL;
    s.head = columnMask(c.x - s.first * CELL, s.first == s.last ? end : CELL);
    s.tail = s.first == s.last ? s.head : columnMask(0, end);
    return s;
}

// Expects a clipped copy: its cells index mCells without a check.
void CopyBatch::cover(const Copy& c) {
    const Span s = spanOf(c);
    const int bottom = c.y + c.height;
    for (int cy = c.y / CELL; cy * CELL < bottom; ++cy) {
        const uint64_t rows = rowMask(std::max(c.y - cy * CELL, 0), std::min(bottom - cy * CELL, CELL));
        uint64_t* row = mCells.data() + size_t(cy) * size_t(mColumns);
        row[s.first] |= rows & s.head;
        for (int cx = s.first + 1; cx < s.last; ++cx) row[cx] |= rows;
        row[s.last] |= rows & s.tail;
    }
    mCovered.x0 = std::min(mCovered.x0, c.x), mCovered.x1 = std::max(mCovered.x1, c.x + c.width);
    mCovered.y0 = std::min(mCovered.y0, c.y), mCovered.y1 = std::max(mCovered.y1, bottom);
}

void CopyBatch::visibleParts(const Copy& c) {
    const int right = c.x + c.width, bottom = c.y + c.height;
    if (c.x >= mCovered.x1 || right <= mCovered.x0 || c.y >= mCovered.y1 || bottom <= mCovered.y0) {
        mParts.push_back(c); // nothing covers any of it
        return;
    }
    const auto emit = [&](const Run& r) {
        Copy part = c;
        part.srcX += r.x0 - c.x, part.srcY += r.y0 - c.y;
        part.x = r.x0, part.y = r.y0, part.width = r.x1 - r.x0, part.height = r.y1 - r.y0;
        mParts.push_back(part);
    };
    const Span s = spanOf(c);
    mOpen.clear();
    for (int cy = c.y / CELL; cy * CELL < bottom; ++cy) {
        const int y0 = std::max(c.y, cy * CELL), y1 = std::min(bottom, cy * CELL + CELL);
        const uint64_t rows = rowMask(y0 - cy * CELL, y1 - cy * CELL);
        const uint64_t* row = mCells.data() + size_t(cy) * size_t(mColumns);
        mNext.clear();
        // Runs and open rectangles both go from left to right, so one index walks mOpen: a
        // rectangle starting left of the current run can't be continued by a later run and is
        // finished.
        size_t open = 0;
        // A run of this row of cells carries on the rectangle above it when they line up.
        const auto runEnds = [&](int x0, int x1) {
            while (open < mOpen.size() && mOpen[open].x0 < x0) emit(mOpen[open++]);
            // Both edges must match, or the joined shape would not be a rectangle. One with only
            // the same left edge stays open here and is emitted by a later run or at the end of
            // the row.
            if (open < mOpen.size() && mOpen[open].x0 == x0 && mOpen[open].x1 == x1) {
                Run carried = mOpen[open++];
                carried.y1 = y1;
                mNext.push_back(carried);
            } else {
                mNext.push_back(Run{x0, x1, y0, y1});
            }
        };
        int runStart = -1;
        for (int cx = s.first; cx <= s.last; ++cx) {
            const uint64_t need = rows & (cx == s.first ? s.head : cx == s.last ? s.tail : ~0ull);
            // One uncovered pixel keeps the copy's whole share of the cell. Parts may therefore
            // include covered pixels, which the later copies paint over anyway.
            if ((row[cx] & need) != need) {
                if (runStart < 0) runStart = std::max(c.x, cx * CELL);
                continue;
            }
            if (runStart >= 0) runEnds(runStart, cx * CELL);
            runStart = -1;
        }
        if (runStart >= 0) runEnds(runStart, right);
        while (open < mOpen.size()) emit(mOpen[open++]);
        std::swap(mOpen, mNext);
    }
    for (const Run& r : mOpen) emit(r);
}

const std::vector<CopyBatch::Copy>& CopyBatch::take(int outputWidth, int outputHeight) {
    for (Worked& w : mWorked)
        if (w.width == outputWidth && w.height == outputHeight && w.copies == mCopies) {
            mCopies.clear();
            return w.parts;
        }
    // On a miss the slots are overwritten in turn, so the one filled longest ago goes first.
    Worked& w = mWorked[mNextWorked++ % mWorked.size()];
    w.parts.clear();
    mParts.clear();
    mPartsOf.clear();
    mColumns = (std::max(outputWidth, 0) + CELL - 1) / CELL;
    mRows = (std::max(outputHeight, 0) + CELL - 1) / CELL;
    mCells.assign(size_t(mColumns) * size_t(mRows), 0);
    mCovered = Box{};
    // The last copy first: what covers a copy is known once every later one has been seen.
    for (size_t i = mCopies.size(); i-- > 0;) {
        mPartsOf.push_back(mParts.size());
        Copy c = mCopies[i];
        if (!clip(c, outputWidth, outputHeight)) continue;
        visibleParts(c);
        if (!c.blend && i > 0) cover(c); // the first covers nothing
    }
    // Three copies leave their starts in the order 2, 1, 0, so counting k down yields copy 0
    // first. A copy clipped away or fully covered has an empty range.
    for (size_t k = mPartsOf.size(); k-- > 0;) {
        const size_t to = k + 1 < mPartsOf.size() ? mPartsOf[k + 1] : mParts.size();
        w.parts.insert(w.parts.end(), mParts.begin() + std::ptrdiff_t(mPartsOf[k]),
                       mParts.begin() + std::ptrdiff_t(to));
    }
    // The batch itself becomes the slot's key, and the slot's old list is cleared below for reuse.
    std::swap(w.copies, mCopies);
    w.width = outputWidth, w.height = outputHeight;
    mCopies.clear();
    return w.parts;
}

} // namespace engine::render
