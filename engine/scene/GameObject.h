#pragma once
// A scene object: a name, an active flag, a placement relative to its parent, ordered
// children and components. The scene tree owns it (its parent, or the world's root lists);
// everyone else keeps an ObjectRef. Objects are made by the World (createObject,
// instantiate, scene loads) and destroyed through it.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/ObjectId.h"
#include "engine/core/Affine.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentType;
class World;

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }
    common::ObjectId id() const { return mId; }
    World& world() const { return *mWorld; }

    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void setActive(bool active);
    // Destroyed this frame: skipped by every callback and lookup, freed at the end of it.
    bool isDying() const { return mDying; }
    // In the tree of a kept-alive root.
    bool isPersistent() const;
    // Part of a loaded template (never in the scene, never updated).
    bool isPrototype() const;

    // Placement. Local values are relative to the parent; the others are in the world.
    Vec3 localPosition() const { return mLocalPosition; }
    void setLocalPosition(Vec3 p) { mLocalPosition = p; }
    float localRotation() const { return mLocalRotation; } // degrees about the view axis
    void setLocalRotation(float degrees) { mLocalRotation = degrees; }
    Vec3 localScale() const { return mLocalScale; }
    void setLocalScale(Vec3 s) { mLocalScale = s; }
    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const; // product of the scales up the tree
    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Affine localTransform() const { return Affine::fromTRS(mLocalPosition, mLocalRotation, mLocalScale); }

    // Hierarchy.
    GameObject* parent() const { return mParent; }
    GameObject& root();
    size_t childCount() const { return mChildren.size(); }
    GameObject* child(size_t index) const;
    // A direct child by name, or a descendant by a path of names ("safe_area/topstars").
    // Dying objects are not found; inactive ones are.
    GameObject* findChild(std::string_view name) const;
    GameObject* find(std::string_view path) const;
    // The first descendant of that name at any depth (depth first, in sibling order).
    GameObject* findDescendant(std::string_view name) const;
    bool isDescendantOf(const GameObject& other) const;
    // Moves under another parent (null: a root of its own tree's kind). keepWorld keeps the
    // world placement, otherwise the local values are kept. Refused for cycles.
    void setParent(GameObject* parent, bool keepWorld = true);
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void setAsLastSibling();
    void setAsFirstSibling();

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object and its descendants, depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object and its ancestors.
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

private:
    friend class World;
    GameObject(World& world, std::string name);
    Component& attach(std::unique_ptr<Component> c, const std::type_info& type);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    enum class Home { Detached, Scene, Persistent, Prototype };

    World* mWorld;
    std::string mName;
    common::ObjectId mId;
    bool mActiveSelf = true;
    bool mActiveInHierarchy = false;
    bool mDying = false;
    Home mHome = Home::Detached; // meaningful on roots only
    GameObject* mParent = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    Vec3 mLocalPosition;
    float mLocalRotation = 0;
    Vec3 mLocalScale = Vec3::one();
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(attach(std::move(c), typeid(T)));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : mComponents) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDying()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : mComponents) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDying()) out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (mDying || (!includeInactive && !mActiveInHierarchy && !isPrototype())) return;
    for (const auto& c : mComponents) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDying()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& ch : mChildren) {
        ch->collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->mParent) {
        if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return mOwner->getComponent<T>();
}

} // namespace engine
