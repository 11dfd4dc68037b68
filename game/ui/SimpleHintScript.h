#pragma once
// A button's tooltip: the panel image on its own object and the text "text". The text is read
// from the string tables each time the tooltip comes up from hidden, so a key changed meanwhile
// (the shuffle button's during a hidden-object scene) shows next time.
//
// In a template: <component type="SimpleHintScript" LocKey="hint"/> on the panel's root.
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HintPanel.h"

namespace core {
class GameScript;
}

namespace ui {

class SimpleHintScript : public HintPanel {
public:
    engine::Ref<engine::Image> Panel;
    engine::Ref<engine::Text> Text;
    engine::Ref<core::GameScript> GameScript;
    std::string LocKey;

    static void describe(engine::ComponentFields<SimpleHintScript>& f) { f.field("LocKey", &SimpleHintScript::LocKey); }

    void show();
    void setAlpha(float alpha) override;

protected:
    void start() override;
    void applyVisible() override;
};

} // namespace ui
