/*
 * Implements placement, lookup, reparenting and sibling order for objects in the tree. Only local
 * values are stored; world values are worked out by walking up mParent on each call, so moving a
 * parent needs no update of its children. The list that owns an object belongs to its parent or to
 * the World, so setParent and setSiblingIndex reach it through the World. Changes of the active
 * flag or of the parent end in refreshActivity.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <typeindex>

#include "common/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : mWorld(&world), mName(std::move(name)) {}

GameObject::~GameObject() {
    // Children go before components, so a component never outlives the objects below it.
    mChildren.clear();
    mComponents.clear();
}

void GameObject::setActive(bool active) {
    if (mActiveSelf == active) return;
    mActiveSelf = active;
    mWorld->refreshActivity(*this);
}

bool GameObject::isPersistent() const {
    // mHome is meaningful on roots only, so the walk goes to the top before reading it.
    const GameObject* r = this;
    while (r->mParent) r = r->mParent;
    return r->mHome == Home::Persistent;
}

bool GameObject::isPrototype() const {
    const GameObject* r = this;
    while (r->mParent) r = r->mParent;
    return r->mHome == Home::Prototype;
}

GameObject& GameObject::root() {
    GameObject* r = this;
    while (r->mParent) r = r->mParent;
    return *r;
}

Affine GameObject::localToWorld() const {
    const Affine local = localTransform();
    return mParent ? mParent->localToWorld() * local : local;
}

Vec3 GameObject::position() const {
    if (!mParent) return mLocalPosition;
    return mParent->localToWorld().apply(mLocalPosition);
}

// Takes the world point back through the parent's inverse transform, the reverse of position().
void GameObject::setPosition(Vec3 p) { mLocalPosition = mParent ? mParent->worldToLocal().apply(p) : p; }

// Sums the degrees up the tree without wrapping, so 350 under a parent at 20 gives 370.
float GameObject::rotation() const {
    float r = mLocalRotation;
    for (const GameObject* o = mParent; o; o = o->mParent) r += o->mLocalRotation;
    return r;
}

void GameObject::setRotation(float degrees) { mLocalRotation = mParent ? degrees - mParent->rotation() : degrees; }

Vec3 GameObject::lossyScale() const {
    Vec3 s = mLocalScale;
    for (const GameObject* o = mParent; o; o = o->mParent) {
        s = {s.x * o->mLocalScale.x, s.y * o->mLocalScale.y, s.z * o->mLocalScale.z};
    }
    return s;
}

GameObject* GameObject::child(size_t index) const {
    return index < mChildren.size() ? mChildren[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& c : mChildren) {
        if (!c->mDying && c->mName == name) return c.get();
    }
    return nullptr;
}

// Empty parts and "." stay on the current object, so "", "." and "a//b" all work. The first name
// that is not found ends the walk with null.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* o = this;
    while (o && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") o = o->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(o);
}

GameObject* GameObject::findDescendant(std::string_view name) const {
    for (const auto& c : mChildren) {
        if (c->mDying) continue;
        if (c->mName == name) return c.get();
        if (GameObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* o = mParent; o; o = o->mParent) {
        if (o == &other) return true;
    }
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    // A root asked to become a root again is already done. Detached and prototype roots go on to
    // the test below, which refuses them with a log line.
    if (parent == mParent && (parent || mHome == Home::Scene || mHome == Home::Persistent)) return;
    if (parent && (parent == this || parent->isDescendantOf(*this))) {
        common::logf("GameObject: '%s' cannot become a child of its own descendant '%s'", mName.c_str(),
                     parent->mName.c_str());
        return;
    }
    if (isPrototype() || (parent && parent->isPrototype()) || (!mParent && mHome == Home::Detached)) {
        common::logf("GameObject: '%s' cannot be moved between templates and the scene", mName.c_str());
        return;
    }
    // The world placement and the root's kind are read while the old parent is still linked; after
    // take() they could no longer be worked out from it.
    const Vec3 wp = position();
    const float wr = rotation();
    const Vec3 ws = lossyScale();
    const bool persistent = isPersistent();
    auto self = mWorld->take(*this);
    mWorld->attach(std::move(self), parent, persistent);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 becomes
        // local 0.5. An axis where the parent's scale is 0 keeps the world value, which avoids
        // dividing by zero.
        mLocalScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    mWorld->refreshActivity(*this);
}

size_t GameObject::siblingIndex() const {
    if (!mParent && mHome == Home::Detached) return 0;
    const auto& list = mWorld->containerOf(const_cast<GameObject&>(*this));
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return i;
    }
    return 0;
}

void GameObject::setSiblingIndex(size_t index) {
    if (!mParent && (mHome == Home::Detached || mHome == Home::Prototype)) return;
    auto& list = mWorld->containerOf(*this);
    const size_t from = siblingIndex();
    // The clamp is what lets setAsLastSibling pass the largest size_t.
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + std::ptrdiff_t(from));
    // The index is the final position, counted after the removal: moving a to 2 in a, b, c, d
    // first leaves b, c, d and then gives b, c, a, d.
    list.insert(list.begin() + std::ptrdiff_t(index), std::move(self));
}

void GameObject::setAsLastSibling() { setSiblingIndex(size_t(-1)); }
void GameObject::setAsFirstSibling() { setSiblingIndex(0); }

Component& GameObject::attach(std::unique_ptr<Component> c, const std::type_info& type) {
    return mWorld->attachComponent(*this, std::move(c), mWorld->registry().find(std::type_index(type)));
}

} // namespace engine
