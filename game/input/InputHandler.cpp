/*
 * Keeps a small gesture state machine that is fed by touches when there are some and by the mouse
 * otherwise. update lets checkTouches or checkMouse set the new state, screen position and zoom
 * delta, converts the position to world coordinates through the main camera, then calls the owner
 * back. Only after the callback are the last positions reset for a new gesture, so the order of
 * these steps matters.
 */
#include "game/input/InputHandler.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"

namespace board {
namespace {

// Touches in other phases are not counted, so a finger is gone from the gesture in the very frame
// that reports its end.
bool isActive(engine::TouchPhase p) {
    return p == engine::TouchPhase::Began || p == engine::TouchPhase::Moved || p == engine::TouchPhase::Stationary;
}

} // namespace

bool InputHandler::isPointerOverUI() const {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    if (events->isPointerOverGameObject()) return true;
    for (const auto& t : mTouches)
        if (t && events->isPointerOverGameObject(t->FingerId())) return true;
    return false;
}

void InputHandler::update(const ProcessState& processState) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return;
    const InputState lastState = mState;
    // Cleared each frame because checkTouches writes it only while two fingers pinch; an old value
    // would keep zooming.
    mRelativeZoom = 0;
    mSkipScrolling = false;
    if (e->input().touchCount() > 0) {
        checkTouches();
    } else {
        checkMouse();
    }
    // On a phone nothing happens between gestures; a desktop also reports hover movement.
    if (mState == InputState::None && lastState == InputState::None && mRelativeZoom == 0 &&
        e->device().kind != engine::DeviceKind::Desktop)
        return;
    mWorldPositionLast = mWorldPosition;
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 w = cam->screenToWorld({mPosition.x, mPosition.y, 0});
        mWorldPosition = {w.x, w.y};
    }
    if (processState) processState(mState, lastState);
    if (mState != lastState) {
        // A new gesture starts with no movement: the last positions are set to the current ones.
        // The callback has already run, so in the frame of the change it still sees the old last
        // positions and the previous BeginNavigatePosition. The comparison also catches a state
        // that the callback set through switchToState.
        mPositionLast = mPosition;
        mWorldPositionLast = mWorldPosition;
        if (mState == InputState::Navigate) mBeginNavigatePosition = mPosition;
    }
}

void InputHandler::checkTouches() {
    const engine::Input& input = engine::Engine::current()->input();
    InputState newState = mState;
    std::vector<const engine::Touch*> active;
    for (const engine::Touch& t : input.touches())
        if (isActive(t.phase)) active.push_back(&t);
    const int n = static_cast<int>(active.size());
    const int prev = mTouchesNum;
    // Needs at least two active touches; the callers below check for n == 2 first.
    auto distance = [&] { return engine::Vec2::distance(active[0]->position, active[1]->position); };

    switch (mState) {
    case InputState::Scroll:
        // When a finger is added or lifted, the midpoint jumps although nobody dragged; the flag
        // lets the owner ignore that frame. One remaining finger stays in Scroll until it is
        // lifted too.
        if (n != prev) mSkipScrolling = true;
        if (n == 0) {
            newState = InputState::None;
        } else if (n == 2) {
            const float d = distance();
            // The frame in which the pair changes yields no zoom: the last distance belongs to
            // another pair of fingers (one finger before, or three).
            if (prev != 2) mTouchesDistance = d;
            // Fingers moving from 400 to 450 apart give 50 * 0.002 = 0.1.
            mRelativeZoom = (d - mTouchesDistance) * PINCHSCALE;
            mTouchesDistance = d;
        }
        break;
    case InputState::Navigate:
        // A second finger turns the drag into a scroll. No finger, or three and more, ends it, and
        // the None case then waits for a frame without fingers.
        if (n != 1 && prev == 1) {
            if (n == 2) {
                mTouchesDistance = distance();
                newState = InputState::Scroll;
            } else {
                newState = InputState::None;
            }
        }
        break;
    case InputState::None:
        // A gesture starts only from a frame without fingers.
        if (prev == 0) {
            if (n == 2) {
                mTouchesDistance = distance();
                newState = InputState::Scroll;
            } else if (n == 1 && active[0]->phase == engine::TouchPhase::Began) {
                newState = InputState::Navigate;
            }
        }
        break;
    }
    mTouchesNum = n;
    for (size_t i = 0; i < mTouches.size(); ++i) {
        if (static_cast<int>(i) < n) {
            mTouches[i].emplace(*active[i]);
        } else {
            mTouches[i].reset();
        }
    }
    mPositionLast = mPosition;
    if (mTouches[0] && mTouches[1]) {
        mPosition = (mTouches[0]->Position() + mTouches[1]->Position()) * 0.5f;
    } else if (mTouches[0]) {
        mPosition = mTouches[0]->Position();
    } else {
        // With no active finger left, the ended touches still give the place of the release, so
        // the owner does not see a jump to the origin.
        const auto& all = input.touches();
        if (all.size() == 1) {
            mPosition = all[0].position;
        } else if (all.size() > 1) {
            mPosition = (all[0].position + all[1].position) * 0.5f;
        } else {
            mPosition = {};
        }
    }
    mState = newState;
}

void InputHandler::checkMouse() {
    const engine::Input& input = engine::Engine::current()->input();
    const bool primary = input.mouseButton(0);
    const bool secondary = input.mouseButton(1);
    mRelativeZoom = input.axis(engine::Input::kScrollWheel);
    InputState newState = InputState::None;
    if (secondary) {
        newState = InputState::Scroll;
    } else if (primary) {
        // Once the secondary button has started a scroll, a primary button still held keeps it a
        // scroll, so releasing one of two buttons does not begin a navigation.
        newState = mState == InputState::Scroll ? InputState::Scroll : InputState::Navigate;
    }
    mPositionLast = mPosition;
    mPosition = input.mousePosition();
    mState = newState;
}

void InputHandler::switchToState(InputState state, const ProcessState& processState) {
    if (state == mState) return;
    const InputState old = mState;
    mState = state;
    if (processState) processState(state, old);
}

} // namespace board
