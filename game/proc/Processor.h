#pragma once
// Steps a list of animations once per frame and drops each in the update in which it finishes.
// An object has at most one running animation of each kind: adding a second move (or fade) for
// the same object drops the first where it stands, so a move and a fade run side by side.
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/proc/Processable.h"

namespace proc {

class Processor {
public:
    void add(std::shared_ptr<Processable> processable);
    void update(float dt);
    // Out of the list; the object keeps its last drawn state.
    void cancel(const std::shared_ptr<Processable>& processable);
    // Out of the list and jumped to its end; an item that is not listed is left alone.
    void instant(const std::shared_ptr<Processable>& processable);
    // True when nothing animates obj, else whether its first animation has finished.
    bool isFinished(const engine::GameObject& obj) const;
    std::shared_ptr<Processable> getProcessable(const engine::GameObject& obj) const;

    const std::vector<std::shared_ptr<Processable>>& Processables() const { return mProcessables; }
    bool Paused() const { return mPaused; }
    void setPaused(bool paused) { mPaused = paused; }
    bool Busy() const { return !mProcessables.empty(); }

private:
    std::vector<std::shared_ptr<Processable>> mProcessables;
    bool mPaused = false;
};

} // namespace proc
