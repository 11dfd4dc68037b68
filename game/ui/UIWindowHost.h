#pragma once
// How a screen (main menu, map, board) keeps its one current window over its one fader:
// opening dims the screen, closes the window that was open and makes the new one current;
// a click on the dimmed area closes only the topmost window of a stack; when the current
// window closes, the fader fades out and the screen's follow-up runs (buttons back ...).
// The keyboard reaches the topmost window of the stack (WindowKeyboardScript on the fader
// calls keyPressed): Esc closes what a click on the fader would close, and nothing for a
// window opened without a fader callback; the other keys move and press its focus.
//
//     auto w = host.open<OptionsWindow>({}, ...);   // constructs and shows it
#include <functional>
#include <memory>

#include "engine/core/Multicast.h"
#include "engine/scene/Ref.h"
#include "game/ui/UIFaderScript.h"
#include "game/ui/UIWindow.h"
#include "game/ui/WindowFocus.h"

namespace ui {

class UIWindowHost {
public:
    UIWindowHost() = default;
    // Its handlers in the fader and the window point back at it: it stays where it was made.
    UIWindowHost(const UIWindowHost&) = delete;
    UIWindowHost& operator=(const UIWindowHost&) = delete;
    // The window and the fader may outlive the screen: the host takes its handlers back.
    ~UIWindowHost();

    struct Options {
        // False for a window that a click beside it must not close (a name request).
        bool dismissable = true;
        // How dark the fader gets.
        float maxAlpha = 0.5f;
        // Move the fader in front of everything else on its canvas first.
        bool faderToFront = true;
    };

    engine::Ref<UIFaderScript> Fader;
    std::shared_ptr<UIWindow> CurrentWindow;
    // The screen's own follow-up once its current window has closed.
    engine::Multicast<bool> OnWindowHidden;
    // Runs when a window opens: the screen hides its own buttons.
    engine::Multicast<> OnWindowShown;

    template <class W, class... Args>
    std::shared_ptr<W> open(Options options, Args&&... args) {
        beginOpen(options);
        auto window = std::make_shared<W>(std::forward<Args>(args)...);
        window->show();
        endOpen(window);
        return window;
    }

    // A window made and filled by the caller (one whose texts are set before show()).
    template <class W>
    std::shared_ptr<W> show(Options options, std::shared_ptr<W> window) {
        beginOpen(options);
        window->show();
        endOpen(window);
        return window;
    }

    void handleFaderClicked();
    void onHide(bool successfully);

    enum class KeyAction { Escape, Next, Previous, Left, Right, Up, Down, Enter, Space };
    void keyPressed(KeyAction key);
    // Every key but Escape, for a screen that keeps its windows itself (the board's HUD): the
    // focus moves in and presses the controls of top's panel.
    static void keyToWindow(WindowFocus& focus, const UIWindow& top, KeyAction key);
    // The topmost window of the stack, and the focus among its controls.
    std::shared_ptr<UIWindow> TopWindow() const;
    WindowFocus& Focus() { return mFocus; }

private:
    void beginOpen(const Options& options);
    void endOpen(std::shared_ptr<UIWindow> window);
    void releaseWindow();

    // Only watched (weakly) by the fader's click handler, which cannot be taken back from it.
    std::shared_ptr<UIWindowHost*> mAlive = std::make_shared<UIWindowHost*>(this);
    engine::Multicast<bool>::Token mOnHideToken = 0;
    bool mDismissable = true;
    WindowFocus mFocus;
};

} // namespace ui
