#pragma once
// The input of the current frame: touches, mouse, the scroll wheel, keys and typed text. A
// backend (the SDL platform, the headless harness) calls newFrame() before it feeds the
// frame's events; the game reads the state during the frame.
//
// Screen coordinates are pixels with the origin at the bottom left. Touches keep their order
// of arrival; a touch that ended or was cancelled is listed for the frame in which it did, and
// is gone in the next.
//
// Every phase is seen for at least one frame, in order: a touch that begins and ends between
// two frames shows Began in the first and Ended in the next; a button or key that goes down
// and up between two frames reads "went down" (and held) in the first and "went up" in the
// next. An event that would hide what this frame already shows waits, with every later event
// of the same finger, button or key, for the next frame.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    static constexpr int kMouseButtons = 3; // 0 primary, 1 secondary, 2 middle
    static constexpr const char* kScrollWheel = "Mouse ScrollWheel";

    // Reading.
    size_t touchCount() const { return mTouches.size(); }
    const Touch& touch(size_t index) const { return mTouches[index]; }
    const std::vector<Touch>& touches() const { return mTouches; }
    bool mouseButton(int button) const;     // held
    bool mouseButtonDown(int button) const; // went down this frame
    bool mouseButtonUp(int button) const;   // went up this frame
    Vec2 mousePosition() const { return mMouse; }
    bool mousePresent() const { return mMousePresent; }
    // "Mouse ScrollWheel": the wheel's movement this frame (positive away from the user);
    // other axes ("Horizontal", "Vertical") as a backend sets them.
    float axis(std::string_view name) const;
    bool key(Key k) const { return mKeys[size_t(k)].held; }
    bool keyDown(Key k) const { return mKeys[size_t(k)].down; }
    bool keyUp(Key k) const { return mKeys[size_t(k)].up; }
    bool anyKey() const;
    // Text typed this frame, UTF-8.
    const std::string& inputString() const { return mText; }

    // Feeding (backends and tests).
    void newFrame();
    void touchBegan(int fingerId, Vec2 position);
    void touchMoved(int fingerId, Vec2 position);
    void touchEnded(int fingerId, Vec2 position);
    void touchEnded(int fingerId);
    void touchCancelled(int fingerId);
    void mouseMoved(Vec2 position);
    void mousePressed(int button);
    void mouseReleased(int button);
    void wheel(float delta);
    void setAxis(std::string name, float value); // kept until set again
    void keyPressed(Key k);
    void keyReleased(Key k);
    void textEntered(std::string_view utf8);
    // Drops every held button, key and touch (the window lost focus).
    void releaseAll();
    // Any of the above, as one value.
    void feed(const InputEvent& event);

    // Hears every event fed from outside, in order of arrival, before it takes effect (a
    // recording). Events a frame takes up again after they waited are not heard twice, and
    // releaseAll is heard as itself. Empty: nobody listens.
    void setObserver(std::function<void(const InputEvent&)> observer) { mObserver = std::move(observer); }

private:
    struct Pending {
        enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchEndedHere, TouchCancelled, MouseButton, Key };
        Kind kind;
        int id; // finger, mouse button or key
        Vec2 position;
        bool pressed = false; // buttons and keys: went down (true) or up
    };
    Touch* findTouch(int fingerId);
    bool touchWaits(int fingerId) const;
    bool buttonWaits(Pending::Kind kind, int id) const;
    void replay(const Pending& event);
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    void press(Button& state, Pending::Kind kind, int id);
    void release(Button& state, Pending::Kind kind, int id);
    std::vector<Touch> mTouches;
    std::array<Button, kMouseButtons> mMouseButtons{};
    std::array<Button, size_t(Key::Count)> mKeys{};
    Vec2 mMouse;
    bool mMousePresent = false;
    float mWheel = 0;
    std::map<std::string, float, std::less<>> mAxes;
    std::string mText;
    std::vector<Pending> mPending; // in order of arrival
    // Feeding calls made by Input itself (waiting events, releaseAll) are not news to the
    // observer: only the outermost call is heard.
    class Heard {
    public:
        Heard(Input& input, const InputEvent& event);
        ~Heard() { --mInput.mFeedDepth; }
        Heard(const Heard&) = delete;
        Heard& operator=(const Heard&) = delete;

    private:
        Input& mInput;
    };
    std::function<void(const InputEvent&)> mObserver;
    int mFeedDepth = 0;
};

} // namespace engine
