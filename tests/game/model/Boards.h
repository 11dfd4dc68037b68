#pragma once
// Board shapes shared by the model's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Random.h"
#include "game/model/Layout.h"

namespace boards {

struct Place {
    int32_t layer;
    int32_t x;
    int32_t y;
};

inline void fill(model::Layout& layout, const std::vector<Place>& places) {
    for (const Place& p : places) layout.addTile(p.layer, {p.x, p.y});
}

// A cols x rows block of tiles on one layer, top left tile at (x, y).
inline void block(std::vector<Place>& out, int32_t layer, int32_t x, int32_t y, int32_t cols, int32_t rows) {
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c) out.push_back({layer, x + c * 6, y + r * 8});
}

// Four layers, 60 + 40 + 24 + 20 = 144 tiles, each layer half a tile right of and below the one
// under it: the size of a full campaign board.
inline std::vector<Place> bigBoard() {
    std::vector<Place> p;
    block(p, 0, 0, 0, 10, 6);
    block(p, 1, 9, 12, 8, 5);
    block(p, 2, 18, 16, 6, 4);
    block(p, 3, 21, 20, 5, 4);
    return p;
}

struct Shape {
    std::string name;
    std::vector<Place> places;
};

inline std::vector<Shape> shapes() {
    std::vector<Shape> s;
    {
        Shape flat{"flat", {}};
        block(flat.places, 0, 0, 0, 6, 4);
        s.push_back(flat);
    }
    {
        // 20 + 12 + 6 + 2 = 40: each tile above rests on four below.
        Shape pyramid{"pyramid", {}};
        for (int32_t l = 0; l < 4; ++l) block(pyramid.places, l, 3 * l, 4 * l, 5 - l, 4 - l);
        s.push_back(pyramid);
    }
    {
        // Side-by-side stacks of five, each tile half a tile right of and below the one under
        // it; every stack stands 7 cells lower than the one left of it, so neighbours share one row.
        Shape stacks{"half-offset stacks", {}};
        for (int32_t col = 0; col < 4; ++col)
            for (int32_t l = 0; l < 5; ++l) stacks.places.push_back({l, col * 6 + 3 * (l % 2), col * 7 + 4 * (l % 2)});
        s.push_back(stacks);
    }
    {
        // A row where every second tile sits 7 cells lower: each touches its neighbours in one row.
        Shape zigzag{"one-row zigzag", {}};
        for (int32_t i = 0; i < 12; ++i) zigzag.places.push_back({0, i * 6, (i % 2) * 7});
        for (int32_t i = 0; i < 4; ++i) zigzag.places.push_back({1, 3 + i * 12, 2});
        s.push_back(zigzag);
    }
    s.push_back({"144 tiles on four layers", bigBoard()});
    return s;
}

// Random towers: stacks of 1 to 5 tiles, each tile up to half a tile off the one below, side
// by side or apart. Whenever the last tower standing has two tiles or more the greedy deal
// finds no partner for its top, so both outcomes of a deal occur. An even count.
inline std::vector<Place> randomShape(common::Random& rnd) {
    std::vector<Place> p;
    const int32_t towers = rnd.range(1, 7);
    for (int32_t t = 0; t < towers; ++t) {
        const int32_t x = t * 16 + rnd.range(0, 3) * 3;
        const int32_t y = rnd.range(0, 3) * 4;
        const int32_t height = rnd.range(1, 6);
        for (int32_t l = 0; l < height; ++l) p.push_back({l, x + rnd.range(0, 4), y + rnd.range(0, 5)});
    }
    if (p.size() % 2 == 1) p.pop_back();
    return p;
}

} // namespace boards
