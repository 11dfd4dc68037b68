#pragma once
// Three newspaper front pages one after the other, each dismissed by a tap: the town fading at
// the start of the campaign, and reborn (Final) at its end. The board makes it from
// "prefabs/scene/newspaper_scene_pref", sets MahjongUI, GameScript and Final, calls skip() on
// every frame in which a finger or button is down, and waits for Done.
//
// Page n comes from "prefabs/scene/newspaper<n>_pref": its child "newspaper" is the page
// picture (the final edition shows "gfx/ui/newspaper_final_<n>" instead) and the world texts
// "text1" .. "text3" under it take the lines "newspaper.<init|final>.<n><1..3>". Each page is
// drawn above the one before.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
} // namespace engine
namespace core {
class GameScript;
}
namespace ui {
class MahjongUI;
}

namespace story {

class NewspaperSceneScript : public engine::Component {
public:
    // How long a page stands before a tap may turn it.
    static constexpr float PAGE_WAIT = 0.5f;
    static constexpr int FIRST_ORDER = 6020;

    // One front page on the screen.
    class Newspaper {
    public:
        engine::ObjectRef NewspaperObject;
        engine::Ref<engine::SpriteRenderer> Picture;
        engine::Ref<engine::TextMesh> Text1, Text2, Text3;

        Newspaper(int prefIndex, int index, bool final, const std::string& str1, const std::string& str2,
                  const std::string& str3);
        void setAlpha(float alpha);
        void hideText();
        void destroy();
    };

    bool Final = false;
    engine::Ref<ui::MahjongUI> MahjongUI;
    engine::Ref<core::GameScript> GameScript;
    // A tap has asked to go on.
    bool Skip = false;
    // The pages have been shown and have faded out.
    bool Done = false;

    void skip() { Skip = true; }
    const std::vector<std::unique_ptr<Newspaper>>& Pages() const { return mPages; }

protected:
    void start() override;

private:
    engine::Sequence newspapersCoroutine();
    void addPage(int page);
    void showPrompt(bool visible);
    std::string line(int page, int n) const;

    std::vector<std::unique_ptr<Newspaper>> mPages;
};

} // namespace story
