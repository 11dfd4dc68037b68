#pragma once
// A handle to a scene object or a component that knows when its target is gone: it holds a
// generational id and looks the target up in the current world on every use. Once the target
// is freed, get() answers null and the handle tests false, so a stale handle is never a
// dangling pointer. Keep handles in fields; keep raw pointers only for the length of a call.
//
// A destroyed target is freed at the end of the frame (World::destroy), and until then the
// handle still resolves to it: code that must not act on what is going asks
// GameObject::isDying() (a component's gameObject() included).
#include <cassert>
#include <type_traits>

#include "common/ObjectId.h"

namespace engine {

class GameObject;
class Component;

namespace detail {
GameObject* resolveObject(common::ObjectId id);
Component* resolveComponent(common::ObjectId id);
} // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : mId(target ? idOf(*target) : common::ObjectId{}) {}
    Ref(T& target) : mId(idOf(target)) {}
    explicit Ref(common::ObjectId id) : mId(id) {}

    T* get() const {
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::resolveObject(mId);
        } else {
            return dynamic_cast<T*>(detail::resolveComponent(mId));
        }
    }
    // Dereferencing an empty handle is a programming error; test the handle first.
    T* operator->() const {
        T* p = get();
        assert(p && "empty handle dereferenced");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    common::ObjectId id() const { return mId; }
    void reset() { mId = {}; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.mId == b.mId; }

private:
    template <class U>
    static common::ObjectId idOf(const U& target) {
        return target.id();
    }
    common::ObjectId mId;
};

using ObjectRef = Ref<GameObject>;

} // namespace engine
