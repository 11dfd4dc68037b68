/*
 * Counts the distinct colours of a picture, splits them into boxes until the palette is full,
 * averages each box into a palette entry and maps every pixel to its closest entry. The boxes are
 * ranges of one shared entries array, so splitting a box only reorders its own range and leaves
 * the others valid. Work after the counting depends on distinct colours, not on pixels.
 */
#include "tools/artbake/ColourQuantizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

namespace artbake {
namespace {

// Packs the four channels without loss, so equal keys mean equal colours, and the key also serves
// as a sort order.
uint32_t key(const ColourQuantizer::Rgba& c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | uint32_t(c.a);
}

int channel(const ColourQuantizer::Rgba& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

struct Entry {
    ColourQuantizer::Rgba colour;
    uint64_t count;
};

struct Box {
    size_t from, to; // a range of the entries
    uint64_t count;
    int widest; // channel with the largest range
    int range;  // that range
};

// Recomputes a box from its entries [from, to). On a tie the earlier channel stays the widest.
Box measure(const std::vector<Entry>& entries, size_t from, size_t to) {
    Box box{from, to, 0, 0, 0};
    std::array<int, 4> lo{255, 255, 255, 255}, hi{0, 0, 0, 0};
    for (size_t i = from; i < to; ++i) {
        box.count += entries[i].count;
        for (int c = 0; c < 4; ++c) {
            lo[size_t(c)] = std::min(lo[size_t(c)], channel(entries[i].colour, c));
            hi[size_t(c)] = std::max(hi[size_t(c)], channel(entries[i].colour, c));
        }
    }
    for (int c = 0; c < 4; ++c) {
        if (hi[size_t(c)] - lo[size_t(c)] > box.range) box.range = hi[size_t(c)] - lo[size_t(c)], box.widest = c;
    }
    return box;
}

// Squared and weighted, good only for comparing. The largest possible value, 11 * 255 * 255, fits
// easily in an int.
int distance(const ColourQuantizer::Rgba& a, const ColourQuantizer::Rgba& b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Green weighs most for the eye; alpha as much, since a wrong edge opacity shows as a halo.
    return 2 * dr * dr + 4 * dg * dg + db * db + 4 * da * da;
}

} // namespace

ColourQuantizer::Indexed ColourQuantizer::quantize(const std::vector<Rgba>& pixels, int maxColours) {
    maxColours = std::clamp(maxColours, 1, 256);
    // Applied to input pixels, palette entries and the final lookup alike; the lookup by key
    // depends on all of them agreeing.
    const auto normal = [](Rgba c) { return c.a == 0 ? Rgba{} : c; };
    std::unordered_map<uint32_t, uint64_t> counts;
    std::unordered_map<uint32_t, Rgba> colours;
    for (const Rgba& p : pixels) {
        const Rgba c = normal(p);
        ++counts[key(c)];
        colours.emplace(key(c), c);
    }
    std::vector<Entry> entries;
    entries.reserve(counts.size());
    for (const auto& [k, n] : counts) entries.push_back({colours[k], n});
    // A fixed order, so the same picture always bakes to the same file.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return key(a.colour) < key(b.colour); });

    Indexed out;
    std::vector<Box> boxes{measure(entries, 0, entries.size())};
    while (int(boxes.size()) < maxColours) {
        // Split the box whose colours spread widest, weighted by the pixels it stands for.
        auto it = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return double(a.range) * double(a.count) < double(b.range) * double(b.count);
        });
        // Entries are distinct, so a top score of zero means every box holds a single colour. A
        // picture with fewer colours than allowed therefore stops here and keeps them exactly.
        if (it->range == 0 || it->to - it->from < 2) break;
        // Copied because its slot is overwritten with the lower half, and adding the upper half
        // may move the whole vector.
        const Box box = *it;
        const int c = box.widest;
        std::sort(entries.begin() + std::ptrdiff_t(box.from), entries.begin() + std::ptrdiff_t(box.to),
                  [c](const Entry& a, const Entry& b) {
                      return channel(a.colour, c) != channel(b.colour, c) ? channel(a.colour, c) < channel(b.colour, c)
                                                                          : key(a.colour) < key(b.colour);
                  });
        // At the pixel-weighted median, but never leaving a side empty.
        uint64_t half = 0;
        // With counts 6, 1, 1 the cut comes after the first entry. With 1, 1, 6 half the pixels
        // are never reached, and the loop's end at to - 1 still leaves the last entry for the
        // upper side.
        size_t cut = box.from + 1;
        for (size_t i = box.from; i < box.to - 1; ++i) {
            half += entries[i].count;
            cut = i + 1;
            if (half * 2 >= box.count) break;
        }
        *it = measure(entries, box.from, cut);
        boxes.push_back(measure(entries, cut, box.to));
    }
    for (const Box& box : boxes) {
        std::array<double, 4> sum{};
        for (size_t i = box.from; i < box.to; ++i)
            for (int c = 0; c < 4; ++c)
                sum[size_t(c)] += double(channel(entries[i].colour, c)) * double(entries[i].count);
        const auto mean = [&](int c) {
            // Adding 0.5 before the conversion cuts off the fraction rounds to nearest.
            return uint8_t(std::clamp(sum[size_t(c)] / double(box.count) + 0.5, 0.0, 255.0));
        };
        out.palette.push_back(normal(Rgba{mean(0), mean(1), mean(2), mean(3)}));
    }

    std::unordered_map<uint32_t, uint8_t> nearest;
    // Each colour takes the closest entry of the whole palette, which may come from a box other
    // than its own. Ties keep the lower index, and with at most 256 entries the index fits a byte.
    for (const Entry& e : entries) {
        size_t best = 0;
        int bestDistance = distance(e.colour, out.palette[0]);
        for (size_t i = 1; i < out.palette.size(); ++i) {
            const int d = distance(e.colour, out.palette[i]);
            if (d < bestDistance) best = i, bestDistance = d;
        }
        nearest[key(e.colour)] = uint8_t(best);
    }
    out.pixels.reserve(pixels.size());
    for (const Rgba& p : pixels) out.pixels.push_back(nearest[key(normal(p))]);
    return out;
}

} // namespace artbake
