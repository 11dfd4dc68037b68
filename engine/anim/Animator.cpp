/*
 * Plays a shared controller's state machine on an object and its children. Each update advances
 * the state's time, then either takes one transition or applies the current clip. mTouched holds,
 * per target and property, the offset last added or the values found at first touch; apply works
 * from these and restore uses them to undo the change. enter joins the two: it restores what the
 * new state does not animate, resets the time and applies the new clip at once, so its first
 * values show without waiting for another update.
 */
#include "engine/anim/Animator.h"

#include "common/Log.h"
#include "engine/core/Time.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The colour a fade changes: interface elements, sprites and world texts.
Color* fadedColor(Component* c) {
    if (auto* g = dynamic_cast<Graphic*>(c)) return &g->color;
    if (auto* s = dynamic_cast<SpriteRenderer*>(c)) return &s->color;
    if (auto* t = dynamic_cast<TextMesh*>(c)) return &t->color;
    return nullptr;
}

} // namespace

using anim::AnimatorController;
using anim::Property;

void Animator::describe(ComponentFields<Animator>& f) {
    f.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

void Animator::awake() {
    mController = AnimatorController::load(controller);
    if (!mController) {
        if (!controller.empty())
            common::logf("Animator: no controller \"%s\" on %s", controller.c_str(), gameObject().name().c_str());
        return;
    }
    // Values are copied per animator because the controller is const and shared.
    for (const auto& [name, value] : mController->bools) mBools[name] = value;
    // Index 0 exists, since parse turns down a controller without states.
    enter(0);
}

// Logs a name the controller does not declare, so setTrigger and setBool drop a misspelt name
// visibly. Without a controller it answers false silently.
bool Animator::known(std::string_view name, bool trigger) const {
    if (!mController) return false;
    if (trigger ? mController->hasTrigger(name) : mController->hasBool(name)) return true;
    common::logf("Animator: %s has no %s \"%.*s\"", gameObject().name().c_str(), trigger ? "trigger" : "bool",
                 int(name.size()), name.data());
    return false;
}

void Animator::setTrigger(std::string_view name) {
    if (known(name, true)) mTriggers.insert(std::string(name));
}

void Animator::resetTrigger(std::string_view name) { mTriggers.erase(std::string(name)); }

void Animator::setBool(std::string_view name, bool value) {
    if (known(name, false)) mBools[std::string(name)] = value;
}

bool Animator::getBool(std::string_view name) const {
    const auto it = mBools.find(name);
    return it != mBools.end() && it->second;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return mController && mState >= 0 ? mController->states[size_t(mState)].name : none;
}

void Animator::play(std::string_view state) {
    if (!mController) return;
    const int i = mController->stateIndex(state);
    // An unknown name gives -2 and leaves the current state running.
    if (i >= 0) enter(i);
}

GameObject* Animator::targetOf(const std::string& path) const {
    return path.empty() ? &gameObject() : gameObject().find(path);
}

void Animator::restore(const Key& key) {
    const auto it = mTouched.find(key);
    if (it == mTouched.end()) return;
    Touched& t = it->second;
    if (GameObject* o = targetOf(key.target)) {
        switch (key.property) {
        case Property::Position: {
            const Vec3 p = o->localPosition();
            // Takes away only the animator's own share: an object that other code moved to 12
            // while the offset was 2 goes to 10.
            o->setLocalPosition({p.x - t.offset.x, p.y - t.offset.y, p.z});
            break;
        }
        case Property::Rotation: o->setLocalRotation(o->localRotation() - t.offset.x); break;
        case Property::Scale: o->setLocalScale(t.restScale); break;
        case Property::Alpha:
            for (const auto& [ref, alpha] : t.restAlpha) {
                // fadedColor answers null for a null pointer, as dynamic_cast does, so an empty
                // ref is skipped.
                if (Color* c = fadedColor(ref.get())) c->a = alpha;
            }
            break;
        }
    }
    mTouched.erase(it);
}

void Animator::enter(int state) {
    const anim::AnimationClip& next = mController->states[size_t(state)].clip;
    // Keys are gathered first because restore erases from mTouched, which would invalidate the
    // iterator of the loop. Entries the next clip also animates stay, so their rest values remain
    // the original ones rather than half-animated ones.
    std::vector<Key> leaving;
    for (const auto& [key, touched] : mTouched) {
        if (!next.animates(key.property, key.target)) leaving.push_back(key);
    }
    for (const Key& k : leaving) restore(k);
    mState = state;
    mTime = 0;
    apply();
}

void Animator::apply() {
    const anim::AnimationClip& clip = mController->states[size_t(mState)].clip;
    const float t = clip.clipTime(mTime);
    // Per target and property the tween that has started last (before any: the first one).
    std::map<Key, const anim::Tween*> current;
    for (const anim::Tween& tw : clip.tweens) {
        const Key k{tw.target, tw.property};
        const auto it = current.find(k);
        if (it == current.end()) {
            current[k] = &tw;
            continue;
        }
        const anim::Tween& held = *it->second;
        const bool started = tw.start <= t, heldStarted = held.start <= t;
        // With tweens starting at 0 and 1, time 0.5 picks the first and time 1 the second. Among
        // started tweens with equal starts the later in the list wins; before any has started, the
        // earliest start wins.
        if ((started && (!heldStarted || tw.start >= held.start)) ||
            (!started && !heldStarted && tw.start < held.start))
            it->second = &tw;
    }
    for (const auto& [key, tween] : current) {
        GameObject* o = targetOf(key.target);
        if (!o) continue;
        const Vec2 v = tween->valueAt(t);
        // Has to be asked before operator[] creates the entry. Rest values are taken only on first
        // touch, since afterwards the object already carries animated ones.
        const bool fresh = mTouched.find(key) == mTouched.end();
        Touched& touched = mTouched[key];
        switch (key.property) {
        case Property::Position: {
            const Vec3 p = o->localPosition();
            // Swaps the last offset for the new one: from x 10, an offset of 2 gives 12, and a
            // following 3 gives 12 + 3 - 2 = 13.
            o->setLocalPosition({p.x + v.x - touched.offset.x, p.y + v.y - touched.offset.y, p.z});
            touched.offset = v;
            break;
        }
        case Property::Rotation:
            o->setLocalRotation(o->localRotation() + v.x - touched.offset.x);
            touched.offset = {v.x, 0};
            break;
        case Property::Scale:
            if (fresh) touched.restScale = o->localScale();
            // Multiplies the rest scale, not the current one, or the factors would pile up with
            // every update.
            o->setLocalScale({touched.restScale.x * v.x, touched.restScale.y * v.y, touched.restScale.z});
            break;
        case Property::Alpha:
            for (const auto& c : o->components()) {
                Color* color = fadedColor(c.get());
                if (!color || c->isDying()) continue;
                // Alpha is overwritten, not multiplied, so each component's old value is kept for
                // restore.
                if (fresh) touched.restAlpha.emplace_back(Ref<Component>(c.get()), color->a);
                color->a = v.x;
            }
            break;
        }
    }
}

void Animator::update() {
    if (!mController || mState < 0) return;
    mTime += time().deltaTime() * speed;
    const float playTime = mTime;
    // List order decides: the first transition whose conditions all hold is taken, and the others
    // wait for a later update.
    for (const AnimatorController::Transition& tr : mController->transitions) {
        if (tr.from != AnimatorController::ANY_STATE && tr.from != mState) continue;
        // Leaving any state for the one it is in only happens on a trigger (a restart).
        if (tr.from == AnimatorController::ANY_STATE && tr.to == mState && tr.trigger.empty()) continue;
        if (!tr.trigger.empty() && !mTriggers.count(tr.trigger)) continue;
        if (!tr.boolName.empty() && getBool(tr.boolName) != tr.boolValue) continue;
        // finished is true only for LoopMode::Once, so an atEnd transition never leaves a looping
        // or pingpong state.
        if (tr.atEnd && !mController->states[size_t(mState)].clip.finished(playTime)) continue;
        // Only the trigger of the transition taken is used up; other set triggers stay for later
        // updates.
        if (!tr.trigger.empty()) mTriggers.erase(tr.trigger);
        enter(tr.to);
        return;
    }
    // Reached only when no transition was taken, as enter has already applied the new clip.
    apply();
}

} // namespace engine
