#pragma once
// A caption that runs by itself from its start: it fades in over a second, stays for
// ShownDuration seconds and fades out over a second. The text keeps its colour; only its
// opacity changes.
//
//   <component type="SimpleCommentScript" ShownDuration="4"/>
#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace story {

class SimpleCommentScript : public engine::Component {
public:
    enum class CommentState : int32_t { Showing = 0, Shown = 1, Hiding = 2, Hidden = 3 };

    engine::Ref<engine::Text> Text;
    CommentState State = CommentState::Showing;
    // The opacity while showing or hiding; the time shown while shown.
    float Alpha = 0;
    float ShownDuration = 5;

    static void describe(engine::ComponentFields<SimpleCommentScript>& f);

    bool Hidden() const { return State == CommentState::Hidden; }
    bool HiddenOrHiding() const { return State == CommentState::Hiding || State == CommentState::Hidden; }
    void forceShow();
    void setText(std::string_view text);
    void trySkip();

protected:
    void start() override;
    void update() override;

private:
    void writeAlpha();
};

} // namespace story
