#include "game/ui/UIWindowHost.h"

namespace ui {

UIWindowHost::~UIWindowHost() { releaseWindow(); }

void UIWindowHost::beginOpen(const Options& options) {
    // The window being replaced goes first: its close fades the fader out, which the new
    // window's fade-in then overrides.
    if (const std::shared_ptr<UIWindow> current = CurrentWindow) current->hide(false);
    if (UIFaderScript* fader = Fader.get()) {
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

void UIWindowHost::onHide(bool successfully) {
    if (UIFaderScript* fader = Fader.get()) fader->startHiding();
    // A window shown again later on its own no longer reports to this screen.
    releaseWindow();
    OnWindowHidden(successfully);
}

} // namespace ui
