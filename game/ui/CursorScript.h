#pragma once
// The optional custom mouse cursor on the persistent canvas "CanvasTop": the image of its child
// "cursor" follows the mouse, shown instead of the system cursor when the profile asks for it.
// The canvas survives scene loads and is drawn above the scenes' canvases.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace core {
class GameScript;
}

namespace ui {

class CursorScript : public engine::Component {
public:
    engine::Ref<engine::Image> Cursor;

    void showCursor(bool visible);
    // Custom cursor on (system cursor hidden) when the profile value "customcursor" is not 0;
    // without a "CanvasTop" the system cursor is shown.
    static void checkCursorVisible(const core::GameScript* gameScript);

protected:
    void start() override;
    void update() override;

private:
    static void setSystemCursorVisible(bool visible);
};

} // namespace ui
