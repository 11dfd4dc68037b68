#pragma once
// The base of every engine and game component. A component lives on one scene object, which
// owns it. The world calls its hooks in this order:
//   awake()        once, when its object is first in an active part of the tree (for objects
//                  from a file or template: after every object of it exists and has its values)
//   onEnable()     whenever it becomes active and enabled (after awake)
//   start()        once, at the start of the first frame in which it is active and enabled,
//                  before its first update
//   update()       every frame;  lateUpdate() every frame after every update and the sequences
//   onDisable()    whenever it stops being active and enabled (also before onDestroy)
//   onDestroy()    once, at the end of the frame in which it or its object was destroyed
//                  (only if awake ran)
//   onApplicationPause/Focus/Quit  the platform's notifications
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ObjectId.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/SequenceHandle.h"
#include "engine/scene/Waits.h" // every component may run sequences

namespace engine {

class ComponentType;
class Engine;
class GameObject;
class Input;
class SequenceTask;
class Time;
class World;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *mOwner; }
    common::ObjectId id() const { return mId; }
    // The registered type; null for a component type that was never registered.
    const ComponentType* type() const { return mType; }

    bool enabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    // Enabled, on an active object, awake and not being destroyed.
    bool isActiveAndEnabled() const { return mLive && !mDying; }
    bool isDying() const { return mDying; }

    // Runs the sequence at once up to its first wait and owns it from then on. Refused (empty
    // handle, a log line) when the object is inactive or being destroyed.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();
    size_t runningSequenceCount() const;
    // Runs fn once, delaySeconds of game time from now, unless stopped like a sequence.
    SequenceHandle invoke(float delaySeconds, std::function<void()> fn);

    // Shortcuts to the engine this component runs in.
    World& world() const;
    Engine& engine() const;
    Time& time() const;
    Input& input() const;

    template <class T>
    T* getComponent() const;

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* mOwner = nullptr;
    common::ObjectId mId;
    const ComponentType* mType = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mLive = false; // onEnable ran and onDisable has not
    bool mStarted = false;
    bool mStartQueued = false;
    bool mDying = false;
    std::vector<std::unique_ptr<SequenceTask>> mSequences;
};

} // namespace engine

// GameObject's definition completes this header (Component::getComponent lives there).
#include "engine/scene/GameObject.h"
