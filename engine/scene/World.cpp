/*
 * Owns the object trees and drives them through a frame: it creates and copies objects, wakes and
 * disables components, loads scenes and templates, resumes sequences and destroys in stages.
 * Queues and snapshots hold generational ids and resolve them again before use, because a hook may
 * have removed the target. Creating or adopting objects ends in refreshActivity, which calls the
 * hooks that are due. Destruction first marks a tree as dying, then moves it to mGraveyard, where
 * flushDestroyed runs the last hooks and frees it. endFrame finishes that before it switches to a
 * pending scene.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>

#include "common/Log.h"
#include "common/TextResources.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectFileReader.h"

namespace engine {
namespace {
World* gCurrent = nullptr;
// A wait of s seconds counts as over this much early, so that summing a fixed frame time
// (1/60 s is not exact in binary) ends a 0.5 s wait after exactly 30 frames.
constexpr double kTimeSlack = 1e-6;
constexpr int kMaxFlushRounds = 16;
constexpr int kMaxStartRounds = 100;
} // namespace

namespace detail {
GameObject* resolveObject(common::ObjectId id) { return gCurrent ? gCurrent->object(id) : nullptr; }
Component* resolveComponent(common::ObjectId id) { return gCurrent ? gCurrent->component(id) : nullptr; }
} // namespace detail

World* World::current() { return gCurrent; }

World::World(ComponentRegistry& registry, Resources& resources, Time& time)
    : mRegistry(registry), mResources(resources), mTime(time) {
    gCurrent = this;
}

// gCurrent is cleared last, so handles used in onDisable and onDestroy still resolve during the
// flush. The check leaves a world that was made later as the current one.
World::~World() {
    for (Children* list : {&mSceneRoots, &mPersistentRoots}) {
        while (!list->empty()) {
            GameObject& o = *list->back();
            markDying(o);
            mGraveyard.push_back(take(o));
        }
    }
    flushDestroyed();
    mTemplates.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

// ---- creation -------------------------------------------------------------------------

std::unique_ptr<GameObject> World::makeDetached(std::string name) {
    std::unique_ptr<GameObject> o(new GameObject(*this, std::move(name)));
    o->mId = mObjects.add(o.get());
    return o;
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto o = makeDetached(std::move(name));
    GameObject& ref = *o;
    attach(std::move(o), parent, false);
    refreshActivity(ref);
    return ref;
}

Component* World::addComponent(GameObject& object, const ComponentType& type) {
    return &attachComponent(object, type.create(), &type);
}

// A null type means the component is not registered; copyTree then leaves it out of copies. On an
// active object the awake and enable hooks run inside this call, otherwise they wait for
// refreshActivity.
Component& World::attachComponent(GameObject& object, std::unique_ptr<Component> c, const ComponentType* type) {
    Component& ref = *c;
    ref.mOwner = &object;
    ref.mType = type;
    ref.mId = mComponents.add(&ref);
    // A component added to a dying object is dying too, so refreshComponent returns at once and it
    // never wakes.
    ref.mDying = object.mDying;
    object.mComponents.push_back(std::move(c));
    if (object.mActiveInHierarchy) refreshComponent(ref);
    return ref;
}

void World::appendChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->mParent = &parent;
    child->mHome = GameObject::Home::Detached;
    parent.mChildren.push_back(std::move(child));
}

void World::markPrototype(GameObject& root) { root.mHome = GameObject::Home::Prototype; }

// Works in two passes. The first makes the objects and components and maps old ids to new ones;
// the second copies the field values. A field on the root can thus be translated to a child that
// was copied long after it, because the map is complete by then. The result is detached, and the
// caller has to attach it.
std::unique_ptr<GameObject> World::copyTree(const GameObject& original) {
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    auto copyNode = [&](auto& self, const GameObject& src) -> std::unique_ptr<GameObject> {
        auto o = makeDetached(src.mName);
        o->mActiveSelf = src.mActiveSelf;
        o->mLocalPosition = src.mLocalPosition;
        o->mLocalRotation = src.mLocalRotation;
        o->mLocalScale = src.mLocalScale;
        map.addObject(src.mId, o->mId);
        for (const auto& c : src.mComponents) {
            if (c->mDying) continue;
            if (!c->mType) {
                common::logf("World: a component of '%s' is not registered and is not copied", src.mName.c_str());
                continue;
            }
            Component* copy = addComponent(*o, *c->mType);
            copy->mEnabled = c->mEnabled;
            map.addComponent(c->mId, copy->mId);
            pairs.emplace_back(copy, c.get());
        }
        for (const auto& ch : src.mChildren) {
            if (!ch->mDying) appendChild(*o, self(self, *ch));
        }
        return o;
    };
    auto root = copyNode(copyNode, original);
    for (auto [to, from] : pairs) {
        for (const FieldInfo& f : from->mType->fields()) f.copy(*to, *from, map);
    }
    return root;
}

// A null result is cached as well when the file is missing or cannot be built, so later requests
// for that path answer null without reading again. The cycle and depth refusals return before the
// cache is written.
Template* World::loadTemplate(std::string_view path) {
    if (auto it = mTemplates.find(path); it != mTemplates.end()) return it->second.get();
    if (std::find(mTemplatesLoading.begin(), mTemplatesLoading.end(), path) != mTemplatesLoading.end()) {
        common::logf("World: template '%.*s' contains itself", int(path.size()), path.data());
        return nullptr;
    }
    // Each template loading another runs the reader once more on the stack. Not remembered as
    // failed: loaded from a shallower place the template may be fine.
    if (mTemplatesLoading.size() >= size_t(ObjectFileReader::MAX_TEMPLATE_NESTING)) {
        common::logf("World: template '%.*s' lies more than %d templates deep; not loaded", int(path.size()),
                     path.data(), ObjectFileReader::MAX_TEMPLATE_NESTING);
        return nullptr;
    }
    std::unique_ptr<Template> made;
    const std::string& file = mResources.locate(ResourceKind::Object, path);
    if (file.empty()) {
        mResources.reportMissing(ResourceKind::Object, path);
    } else if (auto text = common::readWholeFile(file)) {
        mTemplatesLoading.emplace_back(path);
        ObjectFileReader reader(*this, std::string(path) + ".xml", *text);
        if (reader.parse()) {
            if (auto root = reader.buildTemplate()) {
                // The home is set before the refresh: refreshActivity treats a prototype root as
                // inactive, so the flags of the whole tree become false and no component wakes.
                markPrototype(*root);
                refreshActivity(*root);
                made = std::make_unique<Template>(std::string(path), std::move(root));
            }
        }
        mTemplatesLoading.pop_back();
    }
    Template* result = made.get();
    mTemplates.emplace(std::string(path), std::move(made));
    return result;
}

GameObject* World::instantiate(std::string_view templatePath, GameObject* parent, Placement placement) {
    Template* t = loadTemplate(templatePath);
    return t ? instantiate(t->root(), parent, placement) : nullptr;
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent, Placement placement) {
    auto copy = copyTree(original);
    GameObject& ref = *copy;
    // Turns the original's world placement into local values under the new parent. A world
    // rotation of 90 under a parent turned by 30 gives 60, and a world scale of 6 under a parent
    // scale of 2 gives 3. On an axis where the parent's scale is 0 the world scale is kept, which
    // avoids the division.
    if (placement == Placement::KeepWorld && parent) {
        const Vec3 wp = original.position();
        const float wr = original.rotation();
        const Vec3 ws = original.lossyScale();
        const Vec3 ps = parent->lossyScale();
        ref.mLocalPosition = parent->worldToLocal().apply(wp);
        ref.mLocalRotation = wr - parent->rotation();
        ref.mLocalScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z};
    } else if (placement == Placement::KeepWorld) {
        ref.mLocalPosition = original.position();
        ref.mLocalRotation = original.rotation();
        ref.mLocalScale = original.lossyScale();
    }
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(copy));
    // The hooks of the copy run in here, so the object returned may already be marked as dying.
    adopt(std::move(one), parent);
    return &ref;
}

void World::adopt(std::vector<std::unique_ptr<GameObject>> roots, GameObject* parent) {
    // All roots are attached before the first one wakes, so an awake hook can find the roots that
    // come after its own in the file.
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        added.push_back(r.get());
        attach(std::move(r), parent, false);
    }
    for (GameObject* r : added) {
        if (object(r->mId)) refreshActivity(*r); // an earlier one's hooks may have destroyed it
    }
}

// ---- tree ------------------------------------------------------------------------------

World::Children& World::containerOf(GameObject& o) {
    if (o.mParent) return o.mParent->mChildren;
    return o.mHome == GameObject::Home::Persistent ? mPersistentRoots : mSceneRoots;
}

// Hands ownership to the caller and leaves the object detached. The list must be looked up first,
// since containerOf depends on the parent and home that are cleared below. The result is null when
// the object is in no list, as for a root that was already taken.
std::unique_ptr<GameObject> World::take(GameObject& o) {
    Children& list = containerOf(o);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    std::unique_ptr<GameObject> owned;
    if (it != list.end()) {
        owned = std::move(*it);
        list.erase(it);
    }
    o.mParent = nullptr;
    o.mHome = GameObject::Home::Detached;
    return owned;
}

void World::attach(std::unique_ptr<GameObject> o, GameObject* parent, bool persistent) {
    if (parent) {
        o->mParent = parent;
        o->mHome = GameObject::Home::Detached;
        // Under a parent that is being destroyed it shares the parent's end and never wakes.
        if (parent->mDying) markDying(*o);
        parent->mChildren.push_back(std::move(o));
    } else {
        o->mParent = nullptr;
        o->mHome = persistent ? GameObject::Home::Persistent : GameObject::Home::Scene;
        (persistent ? mPersistentRoots : mSceneRoots).push_back(std::move(o));
    }
}

// Sets the activity flags of the whole subtree before any hook runs, so a hook sees a consistent
// tree. The components are collected as ids because one hook may remove a component that is still
// to come.
void World::refreshActivity(GameObject& top) {
    std::vector<common::ObjectId> ids;
    auto walk = [&](auto& self, GameObject& o, bool parentActive) -> void {
        o.mActiveInHierarchy = parentActive && o.mActiveSelf;
        for (const auto& c : o.mComponents) ids.push_back(c->mId);
        for (const auto& ch : o.mChildren) self(self, *ch, o.mActiveInHierarchy);
    };
    bool parentActive;
    if (top.mParent) {
        parentActive = top.mParent->mActiveInHierarchy;
    } else {
        // Detached and prototype roots count as inactive, which keeps their trees asleep until
        // they are attached to a scene or persistent list or under an active parent.
        parentActive = top.mHome == GameObject::Home::Scene || top.mHome == GameObject::Home::Persistent;
    }
    walk(walk, top, parentActive);
    for (common::ObjectId id : ids) {
        if (Component* c = component(id)) refreshComponent(*c);
    }
}

// Brings one component in line with its object's activity and its own enabled flag. The order is
// awake once, then onEnable, then a queued start. Each flag is set before its hook is called, so a
// nested refresh from inside the hook does not call it again.
void World::refreshComponent(Component& c) {
    if (c.mDying) return;
    GameObject& o = *c.mOwner;
    if (!o.mActiveInHierarchy) {
        if (c.mLive) {
            c.mLive = false;
            c.onDisable();
        }
        // Done even when the component was not live: startSequence asks only for an active object,
        // so a disabled component may have sequences too.
        stopAllSequences(c);
        return;
    }
    if (!c.mAwoken) {
        c.mAwoken = true;
        c.awake();
        if (c.mDying) return;
    }
    // Activity is read again because awake may have deactivated the object; in that case onEnable
    // is not called.
    const bool want = c.mEnabled && o.mActiveInHierarchy;
    if (want && !c.mLive) {
        c.mLive = true;
        c.onEnable();
        // mStartQueued prevents a second entry when the component is disabled and enabled again
        // before its start has run.
        if (!c.mStarted && !c.mStartQueued && !c.mDying) {
            c.mStartQueued = true;
            mStartQueue.push_back(c.mId);
        }
    } else if (!want && c.mLive) {
        // Disabling only the component leaves its sequences running; they stop when the object
        // becomes inactive or is destroyed.
        c.mLive = false;
        c.onDisable();
    }
}

// Only a root can be persistent, so a child leaves its parent first. Moving from the scene list to
// the persistent list calls no hooks, and an object that is already persistent or detached stays
// as it is.
void World::keepAlive(GameObject& object) {
    if (object.isPrototype() || object.mDying) return;
    if (object.mParent) object.setParent(nullptr, true);
    if (object.mHome != GameObject::Home::Scene) return;
    auto owned = take(object);
    attach(std::move(owned), nullptr, true);
}

// Persistent roots are searched first, so a kept-alive object wins over a scene root of the same
// name. Dying roots are passed over.
GameObject* World::findRoot(std::string_view name) const {
    for (const Children* list : {&mPersistentRoots, &mSceneRoots}) {
        for (const auto& r : *list) {
            if (!r->mDying && r->mName == name) return r.get();
        }
    }
    return nullptr;
}

// For "/map/door" the leading slash is dropped, "map" is looked up among the roots and "door" is
// searched below it. Only the first root of that name is tried.
GameObject* World::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    GameObject* r = findRoot(path.substr(0, slash));
    if (!r || slash == std::string_view::npos) return r;
    return r->find(path.substr(slash + 1));
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const Children* list : {&mPersistentRoots, &mSceneRoots}) {
        for (const auto& r : *list) out.push_back(r.get());
    }
    return out;
}

// ---- destruction -----------------------------------------------------------------------

void World::markDying(GameObject& o) {
    // The mark comes before the sequences are stopped, because startSequence refuses a dying
    // owner: destroying a coroutine frame cannot start a new sequence on this component.
    o.mDying = true;
    for (const auto& c : o.mComponents) {
        c->mDying = true;
        stopAllSequences(*c);
    }
    for (const auto& ch : o.mChildren) markDying(*ch);
}

// Only marks the subtree and queues its top. The objects still resolve by id until flushDestroyed,
// and a second call does nothing.
void World::destroy(GameObject& object) {
    if (object.mDying || object.isPrototype()) return;
    markDying(object);
    mPendingDestroy.push_back(object.mId);
}

void World::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        destroy(object);
        return;
    }
    // The id is stored instead of a pointer: if the object is gone before its time, endFrame finds
    // nothing to destroy. Until then the object is not marked as dying.
    mDelayedDestroy.push_back({object.mId, mTime.time() + double(delaySeconds)});
}

void World::destroyNow(GameObject& object) {
    if (object.isPrototype()) return;
    if (object.mDying && !object.mParent && object.mHome == GameObject::Home::Detached) return; // gone already
    // Leaving the tree: onDisable runs now, while the subtree is still whole.
    std::vector<Component*> live;
    auto walk = [&](auto& self, GameObject& o) -> void {
        o.mActiveInHierarchy = false;
        for (const auto& c : o.mComponents) {
            if (c->mLive) live.push_back(c.get());
        }
        for (const auto& ch : o.mChildren) self(self, *ch);
    };
    walk(walk, object);
    markDying(object);
    // The graveyard takes over the memory here, so the pointers gathered in live outlast the
    // removal from the tree.
    mGraveyard.push_back(take(object));
    for (Component* c : live) {
        c->mLive = false;
        c->onDisable();
    }
    // The ids go now, so handles to the subtree answer null as soon as this returns, while
    // onDestroy and the freeing wait for flushDestroyed. Its own release of the same ids then
    // finds nothing to remove.
    release(object);
}

void World::destroy(Component& component) {
    if (component.mDying) return;
    component.mDying = true;
    stopAllSequences(component);
    mPendingComponentDestroy.push_back(component.mId);
}

void World::release(GameObject& o) {
    for (const auto& c : o.mComponents) mComponents.remove(c->mId);
    for (const auto& ch : o.mChildren) release(*ch);
    mObjects.remove(o.mId);
}

void World::flushDestroyed() {
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        // Each round empties a queue into a local list before calling hooks, because the hooks may
        // queue further destruction. That lands in the member list and is handled in a later
        // round.
        auto comps = std::move(mPendingComponentDestroy);
        mPendingComponentDestroy.clear();
        for (common::ObjectId id : comps) {
            Component* c = component(id);
            if (!c) continue;
            if (c->mLive) {
                c->mLive = false;
                c->onDisable();
            }
            // A component that never woke gets no onDestroy.
            if (c->mAwoken) c->onDestroy();
            stopAllSequences(*c);
            mComponents.remove(id);
            auto& list = c->mOwner->mComponents;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> dead = std::move(*it);
                list.erase(it);
            }
        }
        auto objs = std::move(mPendingDestroy);
        mPendingDestroy.clear();
        for (common::ObjectId id : objs) {
            GameObject* o = object(id);
            // An object with no parent and a detached home was already taken out of the tree, for
            // instance by a scene change, and must not enter the graveyard twice.
            if (!o || (!o->mParent && o->mHome == GameObject::Home::Detached)) continue;
            mGraveyard.push_back(take(*o));
        }
        // An empty graveyard does not end the work: the component hooks above may have queued
        // more, which needs another round.
        if (mGraveyard.empty()) {
            if (mPendingComponentDestroy.empty() && mPendingDestroy.empty()) return;
            continue;
        }
        auto dead = std::move(mGraveyard);
        mGraveyard.clear();
        std::vector<Component*> comps2;
        auto walk = [&](auto& self, GameObject& o) -> void {
            o.mActiveInHierarchy = false;
            for (const auto& c : o.mComponents) comps2.push_back(c.get());
            for (const auto& ch : o.mChildren) self(self, *ch);
        };
        for (const auto& d : dead) walk(walk, *d);
        // All onDisable calls come before the first onDestroy, so no component is torn down while
        // another in the dead trees is still live.
        for (Component* c : comps2) {
            stopAllSequences(*c);
            if (c->mLive) {
                c->mLive = false;
                c->onDisable();
            }
        }
        for (Component* c : comps2) {
            if (c->mAwoken) {
                c->mAwoken = false; // onDestroy runs once
                c->onDestroy();
            }
            stopAllSequences(*c); // onDestroy may not start new ones, but be sure
        }
        // The ids are released after the hooks, so trees queued through destroy still resolve
        // inside onDestroy. The memory goes when dead leaves scope at the end of the round.
        for (const auto& d : dead) release(*d);
    }
    common::Log::line("World: destruction keeps destroying more objects; the rest goes next frame");
}

// ---- scenes ----------------------------------------------------------------------------

void World::loadScene(std::string name) { mPendingScene = std::move(name); }

bool World::loadSceneNow(std::string_view name) {
    // This replaces a request left by loadScene, which is then dropped.
    mPendingScene = std::string(name);
    applySceneLoad();
    return mSceneName == name;
}

void World::applySceneLoad() {
    const std::string name = std::move(mPendingScene);
    // Cleared before any hook runs, so a scene requested by the new scene's own hooks stays
    // pending until the next endFrame.
    mPendingScene.clear();
    const std::string path = "scenes/" + name;
    const std::string& file = mResources.locate(ResourceKind::Object, path);
    std::optional<std::string> text;
    if (!file.empty()) text = common::readWholeFile(file);
    if (!text) {
        common::logf("World: scene '%s' not found; staying in '%s'", name.c_str(), mSceneName.c_str());
        return;
    }
    // The new file is parsed before the old scene is touched, so a missing or malformed one leaves
    // the current scene as it was. Only scene roots are removed below; persistent objects and
    // loaded templates stay.
    ObjectFileReader reader(*this, path + ".xml", *text);
    if (!reader.parse() || !reader.isScene()) {
        common::logf("World: scene '%s' cannot be read; staying in '%s'", name.c_str(), mSceneName.c_str());
        return;
    }
    while (!mSceneRoots.empty()) {
        GameObject& o = *mSceneRoots.back();
        markDying(o);
        mGraveyard.push_back(take(o));
    }
    flushDestroyed();
    // The name changes before adopt because the awake hooks of the new scene run in there.
    mSceneName = name;
    adopt(reader.buildScene(), nullptr);
    // What the new scene's objects destroyed while waking (a second copy of a kept-alive
    // object) still goes within the frame that loaded it.
    flushDestroyed();
}

// ---- frame -----------------------------------------------------------------------------

void World::runStarts() {
    for (int round = 0; !mStartQueue.empty(); ++round) {
        if (round == kMaxStartRounds) {
            common::Log::line("World: start hooks keep creating components; the rest start next frame");
            return;
        }
        // A start hook may create components; they collect in the emptied member queue and start
        // in the next round of the same frame.
        auto queue = std::move(mStartQueue);
        mStartQueue.clear();
        for (common::ObjectId id : queue) {
            Component* c = component(id);
            if (!c) continue;
            // Reset even if the component is skipped below: when it was disabled before its start,
            // the next onEnable can queue it again.
            c->mStartQueued = false;
            if (c->mDying || !c->mLive || c->mStarted) continue;
            c->mStarted = true;
            c->start();
        }
    }
}

void World::collectLive(std::vector<common::ObjectId>& out) const {
    auto walk = [&](auto& self, const GameObject& o) -> void {
        // An inactive or dying object cuts off its whole subtree. The resulting order is
        // persistent roots before scene roots, and each object before its children.
        if (!o.mActiveInHierarchy || o.mDying) return;
        for (const auto& c : o.mComponents) {
            if (c->mLive && c->mStarted && !c->mDying) out.push_back(c->mId);
        }
        for (const auto& ch : o.mChildren) self(self, *ch);
    };
    for (const Children* list : {&mPersistentRoots, &mSceneRoots}) {
        for (const auto& r : *list) walk(walk, *r);
    }
}

void World::runUpdates() { runPass(&Component::update); }

void World::runLateUpdates() { runPass(&Component::lateUpdate); }

// Walks a snapshot of the live components, so components added or destroyed by a handler neither
// shift the walk nor get called half-made.
void World::runPass(void (Component::*step)()) {
    std::vector<common::ObjectId> ids;
    // Borrows the capacity of mScratch to avoid allocating in each pass. A pass nested inside a
    // handler finds mScratch empty and works on its own list.
    ids.swap(mScratch);
    ids.clear();
    collectLive(ids);
    for (common::ObjectId id : ids) {
        Component* c = component(id);
        if (c && c->mLive && c->mStarted && !c->mDying) (c->*step)();
    }
    mScratch.swap(ids);
}

void World::runSequences() { resumePass(false); }

void World::runEndOfFrame() { resumePass(true); }

void World::endFrame() {
    if (!mDelayedDestroy.empty()) {
        const double now = mTime.time() + kTimeSlack;
        // Entries not yet due move to the front and both groups keep their order. With now at 10,
        // due times 12, 9, 11, 8 become 12, 11 and 9, 8; the last two fire.
        auto due = std::stable_partition(mDelayedDestroy.begin(), mDelayedDestroy.end(),
                                         [&](const Delayed& d) { return d.due > now; });
        std::vector<Delayed> fire(due, mDelayedDestroy.end());
        mDelayedDestroy.erase(due, mDelayedDestroy.end());
        for (const Delayed& d : fire) {
            if (GameObject* o = object(d.object)) destroy(*o);
        }
    }
    flushDestroyed();
    if (!mPendingScene.empty()) applySceneLoad();
}

void World::notifyPause(bool paused) {
    std::vector<common::ObjectId> ids;
    collectLive(ids);
    for (auto id : ids) {
        if (Component* c = component(id); c && c->mLive) c->onApplicationPause(paused);
    }
}

void World::notifyFocus(bool focused) {
    std::vector<common::ObjectId> ids;
    collectLive(ids);
    // The ids are resolved again and mLive is checked again, because an earlier handler may have
    // destroyed or disabled the component.
    for (auto id : ids) {
        if (Component* c = component(id); c && c->mLive) c->onApplicationFocus(focused);
    }
}

void World::notifyQuit() {
    std::vector<common::ObjectId> ids;
    collectLive(ids);
    for (auto id : ids) {
        if (Component* c = component(id); c && c->mLive) c->onApplicationQuit();
    }
}

// ---- sequences -------------------------------------------------------------------------

SequenceHandle World::startSequence(Component& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    // On refusal the coroutine is destroyed together with the parameter, without having run.
    if (owner.mDying || !owner.mOwner->mActiveInHierarchy) {
        common::logf("World: sequence not started: '%s' is inactive or destroyed", owner.mOwner->mName.c_str());
        return {};
    }
    auto t = std::make_unique<SequenceTask>();
    SequenceTask& ref = *t;
    ref.world = this;
    ref.owner = &owner;
    ref.root = std::move(sequence);
    ref.leaf = ref.root.handle();
    // Must be set before the first resume, since the waits inside the coroutine reach the world
    // through this pointer.
    ref.root.handle().promise().task = &ref;
    ref.id = mTasks.add(&ref);
    mTaskOrder.push_back(ref.id);
    owner.mSequences.push_back(std::move(t));
    // The first resume may run the sequence to its end and free the record, so the id is copied
    // beforehand. The handle returned then simply tests as not running.
    const common::ObjectId id = ref.id;
    resumeTask(ref);
    return SequenceHandle(id);
}

// Runs the innermost coroutine until the task suspends or ends. A wait reached on the way is
// stored by recordWait; without one the kind stays None, which ready never accepts. While running
// is set, dropTask only marks the task, because its frames are in use on the stack.
void World::resumeTask(SequenceTask& t) {
    t.running = true;
    t.wait = WaitKind::None;
    t.until = nullptr;
    t.leaf.resume();
    t.running = false;
    if (t.finished || t.stopped) dropTask(t);
}

void World::dropTask(SequenceTask& t) {
    t.stopped = true;
    if (t.running) return; // resumeTask drops it once it is suspended again
    // The id goes before the frames do, so handles already report the sequence as ended while its
    // locals are destroyed.
    mTasks.remove(t.id);
    auto& list = t.owner->mSequences;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &t; });
    if (it != list.end()) {
        std::unique_ptr<SequenceTask> dead = std::move(*it);
        list.erase(it);
        // dead goes here: its coroutine frames (and anything they hold) are destroyed
    }
}

void World::stopSequence(Component& owner, SequenceHandle handle) {
    SequenceTask* t = task(handle.id());
    // A handle to a sequence of another component is ignored.
    if (t && t->owner == &owner) dropTask(*t);
}

void World::stopAllSequences(Component& owner) {
    if (owner.mSequences.empty()) return;
    // dropTask erases from mSequences, so the loop walks a copy of the list.
    std::vector<SequenceTask*> all;
    for (const auto& t : owner.mSequences) all.push_back(t.get());
    for (SequenceTask* t : all) {
        if (task(t->id) == t) dropTask(*t);
    }
}

void World::recordWait(SequenceTask& t, WaitKind kind, float seconds, common::ObjectId on) {
    t.wait = kind;
    t.frame = mTime.frameCount();
    t.endPass = mEndPasses;
    // Time counts from the moment of suspension: a wait of 0.5 s recorded at time 10 is due at
    // 10.5.
    t.deadline = mTime.time() + double(seconds);
    t.waitOn = on;
}

bool World::ready(const SequenceTask& t, bool endPass) const {
    switch (t.wait) {
    case WaitKind::NextFrame: return !endPass && mTime.frameCount() > t.frame;
    case WaitKind::Seconds: return !endPass && mTime.frameCount() > t.frame && mTime.time() + kTimeSlack >= t.deadline;
    // Counts passes instead of frames. A wait recorded during the updates with 4 passes begun is
    // ready in pass 5 of the same frame; one recorded inside pass 5 has to wait for pass 6.
    case WaitKind::EndOfFrame: return endPass && mEndPasses > t.endPass;
    case WaitKind::Sequence: {
        if (endPass) return false;
        const SequenceTask* other = task(t.waitOn);
        // There is no frame check here: if the awaited sequence ends earlier in a pass, a waiter
        // later in the order goes on in that same pass. A task that is no longer found counts as
        // ended.
        return !other || other->finished || other->stopped;
    }
    case WaitKind::Until:
    // The frame is compared first, so the predicate is not called in the frame it was given. An
    // empty predicate counts as true.
    case WaitKind::Player: return !endPass && mTime.frameCount() > t.frame && (!t.until || t.until());
    case WaitKind::None: return false;
    }
    return false;
}

// Tells how long the loop may sleep: 0 when queued work or a per-frame wait needs a frame now,
// infinity when nothing is timed. A destruction due in 2 s and a wait due in 0.5 s give 0.5.
double World::secondsUntilDue() const {
    if (!mStartQueue.empty() || !mPendingScene.empty() || !mPendingDestroy.empty() || !mPendingComponentDestroy.empty())
        return 0;
    double due = std::numeric_limits<double>::infinity();
    for (const Delayed& d : mDelayedDestroy) due = std::min(due, d.due - mTime.time());
    for (common::ObjectId id : mTaskOrder) {
        const SequenceTask* t = task(id);
        if (!t || t->stopped || t->finished) continue;
        switch (t->wait) {
        case WaitKind::Seconds: due = std::min(due, t->deadline - mTime.time()); break;
        case WaitKind::NextFrame:
        case WaitKind::EndOfFrame:
        case WaitKind::Until: return 0;
        case WaitKind::Sequence: // the awaited sequence's own wait counts
        case WaitKind::Player:   // the player's input wakes a still screen by itself
        case WaitKind::None: break;
        }
    }
    // A due time already past gives a negative difference, which is raised to 0.
    return std::max(0.0, due);
}

void World::resumePass(bool endPass) {
    // Raised before anything resumes, so an end-of-frame wait recorded during this pass is not
    // ready until the next one.
    if (endPass) ++mEndPasses;
    std::vector<common::ObjectId> order;
    order.swap(mTaskOrder); // sequences started during the pass collect in mTaskOrder
    for (common::ObjectId id : order) {
        SequenceTask* t = task(id);
        if (!t || t->running || t->stopped || t->finished) continue;
        // A waitUntil predicate may stop this very sequence: its record stays until it returns.
        t->running = true;
        const bool go = ready(*t, endPass);
        t->running = false;
        // The predicate stopped its own sequence; dropTask could only mark it then and removes it
        // now.
        if (t->stopped) {
            dropTask(*t);
        } else if (go) {
            resumeTask(*t);
        }
    }
    // Rebuilds the order without the ended tasks: survivors keep their places, and sequences
    // started during the pass follow them.
    std::vector<common::ObjectId> kept;
    kept.reserve(order.size() + mTaskOrder.size());
    for (common::ObjectId id : order) {
        if (task(id)) kept.push_back(id);
    }
    for (common::ObjectId id : mTaskOrder) {
        if (task(id)) kept.push_back(id);
    }
    mTaskOrder.swap(kept);
}

} // namespace engine
