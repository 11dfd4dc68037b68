#pragma once
// The marker that shows which point stick navigation has focused: the sprite of its child
// "sprite". Placing it on the focused point is the screen's business; this only shows or hides
// it, and remembers a hide asked for before the sprite was found.
//
// In a file:
//   <object name="stick_selection">
//     <component type="StickSelectionScript"/>
//     <object name="sprite"><component type="SpriteRenderer" .../></object>
//   </object>
#include "engine/present/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace ui {

class StickSelectionScript : public engine::Component {
public:
    void show(bool visible);
    bool isVisible() const { return mVisible; }

protected:
    void start() override;

private:
    engine::Ref<engine::SpriteRenderer> mSprite;
    bool mVisible = true;
};

} // namespace ui
