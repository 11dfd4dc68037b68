#pragma once
// An opaque reference to a scene object: a slot index and the generation of the object that
// lived there. The engine's handles carry one; code below the engine (the board model's
// Tile::Visual) keeps it without knowing what it points at. Zero is "no object".
#include <cstdint>
#include <functional>

namespace common {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool empty() const { return generation == 0; }
    constexpr explicit operator bool() const { return !empty(); }
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

} // namespace common

template <>
struct std::hash<common::ObjectId> {
    size_t operator()(common::ObjectId id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(id.generation) << 32) | id.index);
    }
};
