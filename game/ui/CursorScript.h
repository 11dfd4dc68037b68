#pragma once
// The optional custom mouse cursor on the persistent canvas "CanvasTop": its child "cursor"
// follows the mouse, shown instead of the system cursor when the profile asks for it. The
// canvas survives scene loads.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace core {
class GameScript;
}

namespace ui {

class CursorScript : public engine::Component {
public:
    engine::ObjectRef Cursor;

    void showCursor(bool visible);
    // Custom cursor on (system cursor hidden) when the profile value "customcursor" is not 0;
    // without a "CanvasTop" the system cursor is shown.
    static void checkCursorVisible(const core::GameScript* gameScript);
    // What the platform should do with the system cursor.
    static inline bool SystemCursorVisible = true;

protected:
    void start() override;
    void update() override;
};

} // namespace ui
