#include "game/ui/UIWindowHost.h"

namespace ui {

void UIWindowHost::beginOpen(const Options& options) {
    // The window being replaced goes first: its close fades the fader out, which the new
    // window's fade-in then overrides.
    if (const std::shared_ptr<UIWindow> current = CurrentWindow) current->hide(false);
    if (UIFaderScript* fader = Fader.get()) {
        if (options.faderToFront) fader->gameObject().setAsLastSibling();
        UIFaderScript::FuncFaderClicked onClick;
        if (options.dismissable) onClick = [this] { handleFaderClicked(); };
        fader->startShowing(std::move(onClick), 0, options.maxAlpha, 4);
    }
}

void UIWindowHost::endOpen(std::shared_ptr<UIWindow> window) {
    window->OnHide.add([this](bool successfully) { onHide(successfully); });
    CurrentWindow = std::move(window);
    OnWindowShown();
}

void UIWindowHost::handleFaderClicked() {
    std::shared_ptr<UIWindow> top = CurrentWindow;
    if (!top) return;
    while (top->Overlap) top = top->Overlap;
    top->hide(false);
}

void UIWindowHost::onHide(bool successfully) {
    if (UIFaderScript* fader = Fader.get()) fader->startHiding();
    CurrentWindow.reset();
    OnWindowHidden(successfully);
}

} // namespace ui
