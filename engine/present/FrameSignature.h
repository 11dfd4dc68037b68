#pragma once
// A running digest of everything a frame would show (FNV-1a over the values drawables add).
// Two frames with the same signature look the same, so the window skips drawing the second:
// an idle board costs a digest of a few hundred numbers, not a redraw.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/core/Affine.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class FrameSignature {
public:
    void add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) mHash = (mHash ^ p[i]) * 0x100000001b3ull;
    }
    void add(float v) { add(&v, sizeof v); }
    void add(int v) { add(&v, sizeof v); }
    void add(uint64_t v) { add(&v, sizeof v); }
    void add(bool v) { add(int(v)); }
    void add(std::string_view s) {
        add(uint64_t(s.size()));
        add(s.data(), s.size());
    }
    void add(Vec2 v) { add(v.x), add(v.y); }
    void add(const Rect& r) { add(r.x), add(r.y), add(r.width), add(r.height); }
    void add(const Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(const Affine& m) { add(m.a), add(m.b), add(m.c), add(m.d), add(m.tx), add(m.ty); }

    uint64_t value() const { return mHash; }

private:
    uint64_t mHash = 0xcbf29ce484222325ull;
};

} // namespace engine
