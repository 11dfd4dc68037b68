#pragma once
// The base of every modal window. A window is a plain object held by its owner (a screen
// controller); it owns one panel made from an object template under the scene's "Canvas",
// fades it in, and on closing tells its owners, fades the panel out and destroys it.
//
// A concrete window adds its own show(): createPanel(template), fill texts and wire buttons,
// then applyAppear(true, false). Windows are made with std::make_shared (UIWindowHost::open
// does so): a button click reaches its window only while someone still holds it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Multicast.h"
#include "engine/scene/Ref.h"
#include "game/proc/AppearLerp.h"

namespace ui {

class UIWindow : public std::enable_shared_from_this<UIWindow> {
public:
    // successfully: closed by the window's confirming action, not dismissed.
    using FuncOnHide = engine::Multicast<bool>;

    virtual ~UIWindow() = default;

    static constexpr float GlobalScale = 1.0f;

    FuncOnHide OnHide;
    // A sub-window this window opened over itself, or none.
    std::shared_ptr<UIWindow> Overlap;
    engine::ObjectRef CurrentPanel;

    // The panel's fade through the UIAffector of "camera"; none without one, and then the
    // panel is neither faded in nor out.
    std::shared_ptr<proc::AppearLerp> applyAppear(bool appear, bool allowDestroy);
    // Owners first, then the panel fades out and goes. A window closes once: its buttons still
    // take clicks while the panel fades out (while someone holds the window), and a second close
    // must not run the owners again.
    virtual void hide(bool successfully);
    // Owners first, then the panel goes at once.
    virtual void destroy(bool successfully);
    virtual void onSingleTouchDown() {}
    virtual void onSingleTouchUp() {}
    bool Closed() const { return mClosed; }
    // The child (a button group) that Enter presses while no control has the keyboard's focus;
    // "" for a window whose choices are all equal.
    virtual std::string confirmingButton() const { return {}; }

protected:
    // The template instantiated under "Canvas" (keeping its local layout) as the current panel,
    // each graphic's alpha kept as authored for the fades; null, with a log line, when there is
    // no canvas or no such template.
    engine::GameObject* createPanel(std::string_view templatePath);
    // The text of a panel's child (a path below the panel) from the string tables; false when
    // the child has no text.
    bool setPanelText(std::string_view child, std::string_view locKey);
    // The SimpleButtonScript of a panel's child: its label from a key (none when empty) and the
    // handler added to its clicks, run only while the window is still held (a handler may
    // capture this). False when the child has no such button group.
    bool wireButton(std::string_view child, std::string_view locKey, std::function<void()> handler);

    // A handler for a control of the panel (a slider, a text field) that runs only while the
    // window is still held, as wireButton's do: the panel outlives the window by its fade-out.
    template <class F>
    auto whileHeld(F f) {
        return [self = weak_from_this(), f = std::move(f)](auto&&... args) {
            if (const std::shared_ptr<UIWindow> window = self.lock()) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    bool mClosed = false;
};

} // namespace ui
