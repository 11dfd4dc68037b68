#include "game/ui/UIWindowHost.h"

#include "game/ui/WindowKeyboardScript.h"

namespace ui {

UIWindowHost::~UIWindowHost() { releaseWindow(); }

void UIWindowHost::beginOpen(const Options& options) {
    // The window being replaced goes first: its close fades the fader out, which the new
    // window's fade-in then overrides.
    if (const std::shared_ptr<UIWindow> current = CurrentWindow) current->hide(false);
    mDismissable = options.dismissable;
    if (UIFaderScript* fader = Fader.get()) {
        if (auto* keys = fader->gameObject().getComponent<WindowKeyboardScript>()) keys->Host = mAlive;
        if (options.faderToFront) fader->gameObject().setAsLastSibling();
        UIFaderScript::FuncFaderClicked onClick;
        if (options.dismissable) {
            onClick = [alive = std::weak_ptr<UIWindowHost*>(mAlive)] {
                if (const std::shared_ptr<UIWindowHost*> host = alive.lock()) (*host)->handleFaderClicked();
            };
        }
        fader->startShowing(std::move(onClick), 0, options.maxAlpha, 4);
    }
}

void UIWindowHost::endOpen(std::shared_ptr<UIWindow> window) {
    releaseWindow();
    mOnHideToken = window->OnHide.add([this](bool successfully) { onHide(successfully); });
    CurrentWindow = std::move(window);
    OnWindowShown();
}

void UIWindowHost::releaseWindow() {
    if (CurrentWindow && mOnHideToken) CurrentWindow->OnHide.remove(mOnHideToken);
    mOnHideToken = 0;
    CurrentWindow.reset();
}

void UIWindowHost::handleFaderClicked() {
    std::shared_ptr<UIWindow> top = CurrentWindow;
    if (!top) return;
    while (top->Overlap) top = top->Overlap;
    top->hide(false);
}

std::shared_ptr<UIWindow> UIWindowHost::TopWindow() const {
    std::shared_ptr<UIWindow> top = CurrentWindow;
    while (top && top->Overlap) top = top->Overlap;
    return top;
}

void UIWindowHost::keyPressed(KeyAction key) {
    const std::shared_ptr<UIWindow> top = TopWindow();
    if (!top || top->Closed()) return;
    if (key == KeyAction::Escape) {
        // A window that a click beside it may not dismiss cannot be escaped either.
        if (mDismissable) handleFaderClicked();
        return;
    }
    keyToWindow(mFocus, *top, key);
}

void UIWindowHost::keyToWindow(WindowFocus& focus, const UIWindow& top, KeyAction key) {
    // A sub-window on top, or a window shown anew: the focus starts afresh in its panel.
    if (focus.Panel() != top.CurrentPanel.get()) focus.attach(top.CurrentPanel.get(), top.confirmingButton());
    const bool editing = focus.editing();
    switch (key) {
    case KeyAction::Next: focus.move(WindowFocus::Move::Next); break;
    case KeyAction::Previous: focus.move(WindowFocus::Move::Previous); break;
    case KeyAction::Left:
        if (!editing) focus.move(WindowFocus::Move::Left);
        break;
    case KeyAction::Right:
        if (!editing) focus.move(WindowFocus::Move::Right);
        break;
    case KeyAction::Up: focus.move(WindowFocus::Move::Up); break;
    case KeyAction::Down: focus.move(WindowFocus::Move::Down); break;
    case KeyAction::Enter:
        if (!editing) focus.press(true);
        break;
    case KeyAction::Space:
        if (!editing) focus.press(false);
        break;
    default: break;
    }
}

void UIWindowHost::onHide(bool successfully) {
    if (UIFaderScript* fader = Fader.get()) fader->startHiding();
    // A window shown again later on its own no longer reports to this screen.
    releaseWindow();
    OnWindowHidden(successfully);
}

} // namespace ui
