/*
 * Keeps one frame's view of touches, buttons, keys, wheel and text, built from the events fed to
 * it. An event that would overwrite a phase the frame already shows goes to mPending, and later
 * events of the same finger, button or key queue behind it to keep their order. newFrame clears
 * the one-frame state and then sends the waiting events through the same public methods again. A
 * depth counter shared by those methods tells outside calls from nested ones, so that the observer
 * hears only the former.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

bool Input::mouseButton(int b) const { return b >= 0 && b < kMouseButtons && mMouseButtons[size_t(b)].held; }
bool Input::mouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && mMouseButtons[size_t(b)].down; }
bool Input::mouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && mMouseButtons[size_t(b)].up; }

// The wheel is kept apart from the named axes because it is reset with the frame; an axis that was
// not set reads 0.
float Input::axis(std::string_view name) const {
    if (name == kScrollWheel) return mWheel;
    const auto it = mAxes.find(name);
    return it == mAxes.end() ? 0.0f : it->second;
}

// Looks at keys only; mouse buttons and touches do not count.
bool Input::anyKey() const {
    return std::any_of(mKeys.begin(), mKeys.end(), [](const Button& b) { return b.held || b.down; });
}

void Input::newFrame() {
    // Phases and flags are reset before the waiting events are replayed: those events test them,
    // and against the old ones they would be put off again.
    std::erase_if(mTouches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (Touch& t : mTouches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (Button& b : mMouseButtons) b.down = b.up = false;
    for (Button& b : mKeys) b.down = b.up = false;
    mWheel = 0;
    mText.clear();
    // What waited since the last frame comes first; some of it may have to wait once more.
    const std::vector<Pending> waiting = std::exchange(mPending, {});
    // Raised by hand so that the replayed events, heard when they first arrived, stay below the
    // outermost level.
    ++mFeedDepth;
    for (const Pending& e : waiting) replay(e);
    --mFeedDepth;
}

Input::Heard::Heard(Input& input, const InputEvent& event) : mInput(input) {
    // The depth rises with or without an observer, since the destructor lowers it in either case.
    if (mInput.mFeedDepth++ == 0 && mInput.mObserver) mInput.mObserver(event);
}

// Opens no Heard of its own: the method it calls does, so a fed event reaches the observer once.
void Input::feed(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::TouchDown: touchBegan(e.id, e.position); break;
    case K::TouchMove: touchMoved(e.id, e.position); break;
    case K::TouchUp: e.hasPosition ? touchEnded(e.id, e.position) : touchEnded(e.id); break;
    case K::TouchCancel: touchCancelled(e.id); break;
    case K::MouseMove: mouseMoved(e.position); break;
    case K::MouseDown: mousePressed(e.id); break;
    case K::MouseUp: mouseReleased(e.id); break;
    case K::Wheel: wheel(e.amount); break;
    case K::Axis: setAxis(e.text, e.amount); break;
    case K::KeyDown: keyPressed(e.key); break;
    case K::KeyUp: keyReleased(e.key); break;
    case K::Text: textEntered(e.text); break;
    case K::ReleaseAll: releaseAll(); break;
    }
}

void Input::replay(const Pending& e) {
    using K = Pending::Kind;
    switch (e.kind) {
    case K::TouchBegan: touchBegan(e.id, e.position); break;
    case K::TouchMoved: touchMoved(e.id, e.position); break;
    case K::TouchEnded: touchEnded(e.id); break;
    case K::TouchEndedHere: touchEnded(e.id, e.position); break;
    case K::TouchCancelled: touchCancelled(e.id); break;
    case K::MouseButton: e.pressed ? mousePressed(e.id) : mouseReleased(e.id); break;
    case K::Key: e.pressed ? keyPressed(Key(e.id)) : keyReleased(Key(e.id)); break;
    }
}

bool Input::touchWaits(int fingerId) const {
    // Fingers, buttons and keys share the id field, so finger 0 must not match a waiting mouse
    // button 0.
    return std::any_of(mPending.begin(), mPending.end(), [fingerId](const Pending& e) {
        return e.kind != Pending::Kind::MouseButton && e.kind != Pending::Kind::Key && e.id == fingerId;
    });
}

bool Input::buttonWaits(Pending::Kind kind, int id) const {
    return std::any_of(mPending.begin(), mPending.end(),
                       [kind, id](const Pending& e) { return e.kind == kind && e.id == id; });
}

// Skips a touch that is already over, so a finger id used again within the same frame gets a
// second entry instead of reviving the first.
Touch* Input::findTouch(int fingerId) {
    for (Touch& t : mTouches) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    }
    return nullptr;
}

void Input::touchBegan(int fingerId, Vec2 position) {
    const Heard heard(*this, InputEvent::at(InputEvent::Kind::TouchDown, fingerId, position));
    if (touchWaits(fingerId)) {
        mPending.push_back({Pending::Kind::TouchBegan, fingerId, position});
        return;
    }
    if (findTouch(fingerId)) { // the finger's "up" was lost: take it as a move
        // A nested call, so the observer hears the touch down but not this move.
        touchMoved(fingerId, position);
        return;
    }
    mTouches.push_back({fingerId, position, {}, TouchPhase::Began});
}

void Input::touchMoved(int fingerId, Vec2 position) {
    const Heard heard(*this, InputEvent::at(InputEvent::Kind::TouchMove, fingerId, position));
    if (touchWaits(fingerId)) {
        mPending.push_back({Pending::Kind::TouchMoved, fingerId, position});
        return;
    }
    Touch* t = findTouch(fingerId);
    if (!t) return;
    // Adds up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A new touch keeps Began even when it moves in its first frame; only its position and delta
    // change.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchEnded(int fingerId, Vec2 position) {
    const Heard heard(*this, InputEvent::at(InputEvent::Kind::TouchUp, fingerId, position));
    // Null here means either that earlier events of the finger wait or that the finger is unknown.
    // The first case queues the end behind them, the second drops it.
    Touch* t = touchWaits(fingerId) ? nullptr : findTouch(fingerId);
    if (!t || t->phase == TouchPhase::Began) {
        if (t || touchWaits(fingerId)) mPending.push_back({Pending::Kind::TouchEndedHere, fingerId, position});
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
}

// Without a position the touch ends where it was last seen.
void Input::touchEnded(int fingerId) {
    const Heard heard(*this, InputEvent::of(InputEvent::Kind::TouchUp, fingerId));
    Touch* t = touchWaits(fingerId) ? nullptr : findTouch(fingerId);
    if (!t || t->phase == TouchPhase::Began) {
        if (t || touchWaits(fingerId)) mPending.push_back({Pending::Kind::TouchEnded, fingerId, {}});
        return;
    }
    t->phase = TouchPhase::Ended;
}

void Input::touchCancelled(int fingerId) {
    const Heard heard(*this, InputEvent::of(InputEvent::Kind::TouchCancel, fingerId));
    Touch* t = touchWaits(fingerId) ? nullptr : findTouch(fingerId);
    // A cancel waits like an end does, so a touch of this frame is still shown as Began.
    if (!t || t->phase == TouchPhase::Began) {
        if (t || touchWaits(fingerId)) mPending.push_back({Pending::Kind::TouchCancelled, fingerId, {}});
        return;
    }
    t->phase = TouchPhase::Cancelled;
}

void Input::mouseMoved(Vec2 position) {
    const Heard heard(*this, InputEvent::at(InputEvent::Kind::MouseMove, 0, position));
    mMouse = position;
    mMousePresent = true;
}

void Input::press(Button& s, Pending::Kind kind, int id) {
    // Up and down again between two frames: the up is shown first.
    if (s.up || buttonWaits(kind, id)) {
        mPending.push_back({kind, id, {}, true});
        return;
    }
    // A press of a button already held, such as a key repeat, does not report down again.
    if (!s.held) s.down = true;
    s.held = true;
}

// Down, up, down within one frame spreads over three: the first shows down, the second up, and the
// second press, put off again because up is set, shows in the third.
void Input::release(Button& s, Pending::Kind kind, int id) {
    // Down and up between two frames: the button is seen held for one frame first.
    if (s.down || buttonWaits(kind, id)) {
        mPending.push_back({kind, id, {}, false});
        return;
    }
    // Releasing a button that is not held reports nothing, which lets releaseAll call this for all
    // of them.
    if (s.held) s.up = true;
    s.held = false;
}

void Input::mousePressed(int b) {
    // Comes before the range check, so the observer hears even a button that is then ignored.
    const Heard heard(*this, InputEvent::of(InputEvent::Kind::MouseDown, b));
    if (b < 0 || b >= kMouseButtons) return;
    press(mMouseButtons[size_t(b)], Pending::Kind::MouseButton, b);
}

void Input::mouseReleased(int b) {
    const Heard heard(*this, InputEvent::of(InputEvent::Kind::MouseUp, b));
    if (b < 0 || b >= kMouseButtons) return;
    release(mMouseButtons[size_t(b)], Pending::Kind::MouseButton, b);
}

void Input::wheel(float delta) {
    const Heard heard(*this, InputEvent::ofAmount(InputEvent::Kind::Wheel, delta));
    // Several wheel events in one frame add up.
    mWheel += delta;
}

void Input::setAxis(std::string name, float value) {
    // The event takes the name before the next line moves it into the map.
    const Heard heard(*this, InputEvent::ofAmount(InputEvent::Kind::Axis, value, name));
    mAxes[std::move(name)] = value;
}

void Input::keyPressed(Key k) {
    const Heard heard(*this, InputEvent::ofKey(InputEvent::Kind::KeyDown, k));
    // The key indexes the array unchecked, so it must lie below Key::Count.
    press(mKeys[size_t(k)], Pending::Kind::Key, int(k));
}

void Input::keyReleased(Key k) {
    const Heard heard(*this, InputEvent::ofKey(InputEvent::Kind::KeyUp, k));
    release(mKeys[size_t(k)], Pending::Kind::Key, int(k));
}

void Input::textEntered(std::string_view utf8) {
    const Heard heard(*this, InputEvent::ofText(std::string(utf8)));
    mText += utf8;
}

// Wheel, axes, text and the mouse position stay as they are.
void Input::releaseAll() {
    const Heard heard(*this, InputEvent::of(InputEvent::Kind::ReleaseAll));
    // Through the ordinary events, so that a press of this very frame is still seen first.
    for (int b = 0; b < kMouseButtons; ++b) mouseReleased(b);
    for (size_t k = 0; k < mKeys.size(); ++k) keyReleased(Key(k));
    std::vector<int> live;
    for (const Touch& t : mTouches) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) live.push_back(t.fingerId);
    }
    // For a finger with waiting events the cancel queues behind them, so they still play out
    // first.
    for (int id : live) touchCancelled(id);
}

} // namespace engine
