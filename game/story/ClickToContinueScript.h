#pragma once
// The small tap prompt shown while a dialog line or a newspaper page waits for the tap: its own
// image and the text of its child "text" ("tap_to_continue" in the current language).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace core {
class GameScript;
}

namespace story {

class ClickToContinueScript : public engine::Component {
public:
    engine::Ref<core::GameScript> GameScript;
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Text> Text;

    void show(bool visible);

protected:
    void start() override;

private:
    void setUp();
};

} // namespace story
