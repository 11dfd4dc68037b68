#pragma once
// The consent screen (scene "gdpr"): a title, a description, an age notice and a warning, an
// agree button and two text links, one to decline and one to the privacy policy. An answer is
// kept in the key-value store ("result_gdpr" 1, "result_gdpr_sdk" 1 to agree, 0 to decline),
// starts the advertising facade, fades the screen out and goes on to the map (a game under
// way or completed) or the main menu. A player who has answered before is not asked again: the
// screen goes on at once.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}
namespace core {
class GameScript;
}
namespace ui {
class SimpleButtonScript;
class UIFaderScript;
} // namespace ui

namespace services {

class GdprScript : public engine::Component {
public:
    static constexpr const char* RESULT_KEY = "result_gdpr";
    static constexpr const char* RESULT_SDK_KEY = "result_gdpr_sdk";

    engine::Ref<core::GameScript> GameScript;
    engine::ObjectRef mCanvas;
    engine::ObjectRef mFader;
    engine::Ref<ui::UIFaderScript> mFaderScript;
    engine::Ref<ui::SimpleButtonScript> mAgreeButton;
    engine::Ref<engine::Button> mDisagreeButton;
    engine::Ref<engine::Button> mLearnMoreButton;
    engine::Color mHyperUnpressedColor{1, 1, 1, 1};
    engine::Color mHyperPressedColor{0, 0, 0, 0.5f};

    void handleAgreeClick();
    void handleDisagreeClick();
    void handleLearnMoreClick();
    // Each link takes the pressed colour when pressed is set and the interface has it selected,
    // the unpressed colour otherwise.
    void updateHyperColor(bool pressed);
    void showFader();

protected:
    void start() override;
    void update() override;

private:
    void answer(bool sdk);
    void colourLink(engine::Button* link, const engine::Color& colour);
    // The scene after this one: the map for a game under way or completed, else the main menu.
    const char* nextScene() const;
    engine::Sequence underlineCoroutine();
    engine::Sequence leaveCoroutine();
    engine::Sequence goOnCoroutine();
};

} // namespace services
