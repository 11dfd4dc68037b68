/*
 * Keeps the mock frame only if it has an image and the flag is set, and raises it above its
 * siblings once, after a delay.
 */
#include "game/ui/IPhoneXSafeFrameScript.h"

#include "game/core/PlatformHelper.h"

namespace ui {

void IPhoneXSafeFrameScript::start() {
    Image = engine::Ref<engine::Image>(gameObject().getComponent<engine::Image>());
    if (!Image || !core::PlatformHelper::FakeIPhoneXFrame) {
        gameObject().setActive(false);
        return;
    }
    invoke(RAISE_DELAY, [this] { gameObject().setAsLastSibling(); });
}

} // namespace ui
