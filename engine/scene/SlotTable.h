#pragma once
// Maps generational ids to live items without owning them. An id names a slot and the
// generation of the item placed there; when the item goes, the slot's generation changes and
// every old id answers null. Generations come from one counter for the whole process, so an
// id is never reused, not even by a later world.
#include <cstdint>
#include <vector>

#include "common/ObjectId.h"

namespace engine {

uint32_t nextGeneration();

template <class T>
class SlotTable {
public:
    common::ObjectId add(T* item) {
        uint32_t index;
        if (!mFree.empty()) {
            index = mFree.back();
            mFree.pop_back();
        } else {
            index = uint32_t(mSlots.size());
            mSlots.push_back({});
        }
        mSlots[index] = {item, nextGeneration()};
        return {index, mSlots[index].generation};
    }

    void remove(common::ObjectId id) {
        if (!get(id)) return;
        mSlots[id.index] = {nullptr, 0};
        mFree.push_back(id.index);
    }

    T* get(common::ObjectId id) const {
        if (id.empty() || id.index >= mSlots.size()) return nullptr;
        const Slot& s = mSlots[id.index];
        return s.generation == id.generation ? s.item : nullptr;
    }

    size_t liveCount() const { return mSlots.size() - mFree.size(); }

private:
    struct Slot {
        T* item = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFree;
};

} // namespace engine
