#pragma once
// A developer's mock-up of a notched phone drawn over the interface, to check screens against
// the safe area without such a phone: shown while PlatformHelper::FakeIPhoneXFrame is set,
// otherwise switched off before its first frame. A moment after it starts it moves to the end
// of its parent's children, so it is drawn over whatever the screen added in its first frame.
//
// The template "prefabs/ui/iphonex_frame_pref" is the frame, to be placed inside a canvas.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace ui {

class IPhoneXSafeFrameScript : public engine::Component {
public:
    engine::Ref<engine::Image> Image;

    static constexpr float RAISE_DELAY = 0.1f;

protected:
    void start() override;
};

} // namespace ui
