#pragma once
// One frame-driven animation of one scene object (a move, a fade). Its owner steps it with the
// frame time until it reports Finished; the object may die first, which leaves Object empty.
#include "engine/scene/Ref.h"

namespace proc {

class Processable {
public:
    virtual ~Processable() = default;
    virtual void update(float dt) = 0;
    // Straight to the end state.
    virtual void instant() = 0;
    virtual bool Finished() const = 0;
    virtual engine::ObjectRef Object() const = 0;
};

} // namespace proc
