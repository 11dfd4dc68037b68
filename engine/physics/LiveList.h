#pragma once
// The components of one kind that are active and enabled, in the order they became so. Kept
// by id, so entries of destroyed components (or of an earlier world) simply resolve to null.
// A component destroyed this frame stays listed until its onDisable at the end of the frame,
// but is no longer handed out: to every query it is gone from the moment of the destroy.
#include <algorithm>
#include <vector>

#include "common/ObjectId.h"
#include "engine/scene/Ref.h"

namespace engine {

template <class T>
class LiveList {
public:
    void add(const T& c) { mIds.push_back(c.id()); }
    void remove(const T& c) { std::erase(mIds, c.id()); }
    // The live ones, in order; drops ids that no longer resolve.
    std::vector<T*> items() {
        std::vector<T*> out;
        out.reserve(mIds.size());
        std::erase_if(mIds, [&](common::ObjectId id) {
            T* p = Ref<T>(id).get();
            if (p && !p->isDying()) out.push_back(p);
            return p == nullptr;
        });
        return out;
    }

private:
    std::vector<common::ObjectId> mIds;
};

} // namespace engine
