#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

bool Input::mouseButton(int b) const { return b >= 0 && b < kMouseButtons && mMouseButtons[size_t(b)].held; }
bool Input::mouseButtonDown(int b) const { return b >= 0 && b < kMouseButtons && mMouseButtons[size_t(b)].down; }
bool Input::mouseButtonUp(int b) const { return b >= 0 && b < kMouseButtons && mMouseButtons[size_t(b)].up; }

float Input::axis(std::string_view name) const {
    if (name == kScrollWheel) return mWheel;
    const auto it = mAxes.find(name);
    return it == mAxes.end() ? 0.0f : it->second;
}

bool Input::anyKey() const {
    return std::any_of(mKeys.begin(), mKeys.end(), [](const Button& b) { return b.held || b.down; });
}

void Input::newFrame() {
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
}

Touch* Input::findTouch(int fingerId) {
    for (Touch& t : mTouches) {
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    }
    return nullptr;
}

void Input::touchBegan(int fingerId, Vec2 position) {
    if (findTouch(fingerId)) { // the finger's "up" was lost: take it as a move
        touchMoved(fingerId, position);
        return;
    }
    mTouches.push_back({fingerId, position, {}, TouchPhase::Began});
}

void Input::touchMoved(int fingerId, Vec2 position) {
    Touch* t = findTouch(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touchEnded(int fingerId, Vec2 position) {
    Touch* t = findTouch(fingerId);
    if (!t) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
}

void Input::touchEnded(int fingerId) {
    if (Touch* t = findTouch(fingerId)) t->phase = TouchPhase::Ended;
}

void Input::touchCancelled(int fingerId) {
    if (Touch* t = findTouch(fingerId)) t->phase = TouchPhase::Cancelled;
}

void Input::mouseMoved(Vec2 position) {
    mMouse = position;
    mMousePresent = true;
}

void Input::mousePressed(int b) {
    if (b < 0 || b >= kMouseButtons) return;
    Button& s = mMouseButtons[size_t(b)];
    if (!s.held) s.down = true;
    s.held = true;
}

void Input::mouseReleased(int b) {
    if (b < 0 || b >= kMouseButtons) return;
    Button& s = mMouseButtons[size_t(b)];
    if (s.held) s.up = true;
    s.held = false;
}

void Input::wheel(float delta) { mWheel += delta; }

void Input::setAxis(std::string name, float value) { mAxes[std::move(name)] = value; }

void Input::keyPressed(Key k) {
    Button& s = mKeys[size_t(k)];
    if (!s.held) s.down = true;
    s.held = true;
}

void Input::keyReleased(Key k) {
    Button& s = mKeys[size_t(k)];
    if (s.held) s.up = true;
    s.held = false;
}

void Input::textEntered(std::string_view utf8) { mText += utf8; }

void Input::releaseAll() {
    for (int b = 0; b < kMouseButtons; ++b) mouseReleased(b);
    for (size_t k = 0; k < mKeys.size(); ++k) keyReleased(Key(k));
    for (Touch& t : mTouches) {
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Cancelled;
    }
}

} // namespace engine
