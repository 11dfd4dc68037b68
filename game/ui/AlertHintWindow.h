#pragma once
// The question asked the first time a player uses the board's hint (or its shuffle): the help
// costs stars, so the board asks once per profile. Yes closes it as confirmed, no as cancelled.
#include "game/ui/UIWindow.h"

namespace ui {

class AlertHintWindow : public UIWindow {
public:
    // alertHint: true for the hint's question, false for the shuffle's.
    explicit AlertHintWindow(bool alertHint) : mAlertHint(alertHint) {}

    void show();
    std::string confirmingButton() const override { return "yes_button"; }
    void handleOkClick() { hide(true); }
    void handleCancelClick() { hide(false); }
    bool AlertHint() const { return mAlertHint; }

private:
    bool mAlertHint;
};

} // namespace ui
