#include "engine/render/CopyBatch.h"

#include <algorithm>

namespace engine::render {
namespace {

// The bits of a cell's pixels in rows [r0, r1) and columns [c0, c1) (0..8 each).
uint64_t cellMask(int c0, int c1, int r0, int r1) {
    const uint64_t columns = uint64_t(((1u << c1) - 1u) & ~((1u << c0) - 1u)) * 0x0101010101010101ull;
    const uint64_t rows = r1 - r0 >= 8 ? ~0ull : ((1ull << (8 * (r1 - r0))) - 1) << (8 * r0);
    return columns & rows;
}

// Cut to the output; false when nothing of it is on it.
bool clip(CopyBatch::Copy& c, int width, int height) {
    const int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
    const int x1 = std::min(c.x + c.width, width), y1 = std::min(c.y + c.height, height);
    if (x0 >= x1 || y0 >= y1) return false;
    c.srcX += x0 - c.x, c.srcY += y0 - c.y;
    c.x = x0, c.y = y0, c.width = x1 - x0, c.height = y1 - y0;
    return true;
}

} // namespace

void CopyBatch::add(const Copy& copy) {
    if (copy.width > 0 && copy.height > 0) mCopies.push_back(copy);
}

bool CopyBatch::covered(int x0, int y0, int x1, int y1) const {
    const int cx = x0 / CELL, cy = y0 / CELL;
    const uint64_t need = cellMask(x0 - cx * CELL, x1 - cx * CELL, y0 - cy * CELL, y1 - cy * CELL);
    return (mCells[size_t(cy) * size_t(mColumns) + size_t(cx)] & need) == need;
}

void CopyBatch::cover(const Copy& c) {
    for (int cy = c.y / CELL; cy * CELL < c.y + c.height; ++cy) {
        const int r0 = std::max(c.y - cy * CELL, 0), r1 = std::min(c.y + c.height - cy * CELL, CELL);
        uint64_t* row = mCells.data() + size_t(cy) * size_t(mColumns);
        for (int cx = c.x / CELL; cx * CELL < c.x + c.width; ++cx)
            row[cx] |= cellMask(std::max(c.x - cx * CELL, 0), std::min(c.x + c.width - cx * CELL, CELL), r0, r1);
    }
}

void CopyBatch::visibleParts(const Copy& c) {
    const auto emit = [&](const Run& r) {
        Copy part = c;
        part.srcX += r.x0 - c.x, part.srcY += r.y0 - c.y;
        part.x = r.x0, part.y = r.y0, part.width = r.x1 - r.x0, part.height = r.y1 - r.y0;
        mParts.push_back(part);
    };
    mOpen.clear();
    const int right = c.x + c.width, bottom = c.y + c.height;
    for (int cy = c.y / CELL; cy * CELL < bottom; ++cy) {
        const int y0 = std::max(c.y, cy * CELL), y1 = std::min(bottom, cy * CELL + CELL);
        mNext.clear();
        size_t open = 0;
        // A run of this row of cells carries on the rectangle above it when they line up.
        const auto runEnds = [&](int x0, int x1) {
            while (open < mOpen.size() && mOpen[open].x0 < x0) emit(mOpen[open++]);
            if (open < mOpen.size() && mOpen[open].x0 == x0 && mOpen[open].x1 == x1) {
                Run carried = mOpen[open++];
                carried.y1 = y1;
                mNext.push_back(carried);
            } else {
                mNext.push_back(Run{x0, x1, y0, y1});
            }
        };
        int runStart = -1;
        for (int cx = c.x / CELL; cx * CELL < right; ++cx) {
            const int x0 = std::max(c.x, cx * CELL), x1 = std::min(right, cx * CELL + CELL);
            if (!covered(x0, y0, x1, y1)) {
                if (runStart < 0) runStart = x0;
                continue;
            }
            if (runStart >= 0) runEnds(runStart, x0);
            runStart = -1;
        }
        if (runStart >= 0) runEnds(runStart, right);
        while (open < mOpen.size()) emit(mOpen[open++]);
        std::swap(mOpen, mNext);
    }
    for (const Run& r : mOpen) emit(r);
}

const std::vector<CopyBatch::Copy>& CopyBatch::take(int outputWidth, int outputHeight) {
    mOut.clear();
    mParts.clear();
    mPartsOf.clear();
    mColumns = (std::max(outputWidth, 0) + CELL - 1) / CELL;
    mRows = (std::max(outputHeight, 0) + CELL - 1) / CELL;
    mCells.assign(size_t(mColumns) * size_t(mRows), 0);
    // The last copy first: what covers a copy is known once every later one has been seen.
    for (size_t i = mCopies.size(); i-- > 0;) {
        mPartsOf.push_back(mParts.size());
        Copy c = mCopies[i];
        if (!clip(c, outputWidth, outputHeight)) continue;
        visibleParts(c);
        if (!c.blend) cover(c);
    }
    for (size_t k = mPartsOf.size(); k-- > 0;) {
        const size_t to = k + 1 < mPartsOf.size() ? mPartsOf[k + 1] : mParts.size();
        mOut.insert(mOut.end(), mParts.begin() + std::ptrdiff_t(mPartsOf[k]), mParts.begin() + std::ptrdiff_t(to));
    }
    mCopies.clear();
    return mOut;
}

} // namespace engine::render
