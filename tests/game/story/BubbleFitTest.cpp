// Every line of every dialog in every language inside its speech bubble, and every newspaper
// line inside its band: measured in screen pixels on the screens the game meets.
#include <algorithm>

#include "StoryFixture.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/NewspaperSceneScript.h"

namespace storytest {
namespace {

// The smallest font size allowed on screen, after scaling, in real pixels.
constexpr float MIN_PIXELS = 18;
const char* const LANGUAGES[] = {"en", "fr", "de", "ru", "es"};
struct ScreenSize {
    int width, height;
};
// One screen of 16:9, one narrower at 4:3 and one wider at about 2.17:1, because the canvas scale
// and the bubble's place depend on the shape.
const ScreenSize SCREENS[] = {{1920, 1080}, {1024, 768}, {2436, 1125}};

class BubbleFitTest : public StoryTest {};

TEST_F(BubbleFitTest, EveryLineOfEveryDialogLiesInsideItsBubble) {
    int checked = 0;
    for (const char* lang : LANGUAGES) {
        for (const ScreenSize s : SCREENS) {
            start({.language = lang, .width = s.width, .height = s.height});
            // If the language had not been taken over, the loop would measure the same texts again
            // and pass for the wrong reason.
            ASSERT_EQ(game()->Localization.CurrentLanguage(), lang);
            const auto dialogs = game()->DialogMgr.Dialogs; // a copy: the launch outlives no entry
            // A fixed count, so a dialog added to or lost from the data has to be matched here.
            ASSERT_EQ(dialogs.size(), 38u);
            for (const auto& [name, d] : dialogs) {
                story::CharacterScript* c = launch(d);
                ASSERT_NE(c, nullptr);
                // Measured earlier, the bubble would still be growing and its area too small.
                h->runFor(0.6f); // the bubble has popped open
                for (size_t i = 0; i < d.Speeches.size(); ++i) {
                    SCOPED_TRACE(std::string(lang) + " " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                                 " " + name + " line " + std::to_string(i + 1));
                    // Sets the line directly instead of tapping through, which would need a wait
                    // for the nod each time. updateText() then puts the string in, and the frame
                    // lets the layout settle before it is measured.
                    c->CurrentSpeech = int(i);
                    c->updateText();
                    h->runFrames(1);
                    const engine::Text* text = c->CommentText.get();
                    ASSERT_NE(text, nullptr);
                    // Speeches holds keys, so a text equal to its key means that no translation
                    // was found.
                    ASSERT_NE(text->text, d.Speeches[i]) << "the line has a text in this language";
                    const engine::RectTransform* rt = text->rectTransform();
                    const engine::Rect box = rt->screenRect();
                    const engine::Rect area = c->textAreaOnScreen();
                    // For example, a box 100 units high that covers 50 pixels gives 0.5, and a
                    // font size of 40 then counts as 20 pixels, just above the minimum.
                    const float k = box.height / rt->rect().height; // screen pixels per canvas unit
                    EXPECT_GE(float(text->fontSize) * k, MIN_PIXELS);
                    // The text's box lies in the bubble's text area...
                    EXPECT_GE(box.x, area.x - 1);
                    // One pixel of slack on each side for rounding.
                    EXPECT_GE(box.y, area.y - 1);
                    EXPECT_LE(box.x + box.width, area.x + area.width + 1);
                    EXPECT_LE(box.y + box.height, area.y + area.height + 1);
                    // ...and the wrapped lines lie in the box.
                    engine::FontLibrary& fonts = engine::FontLibrary::shared();
                    float widest = 0;
                    for (const std::string& l : text->lines())
                        widest = std::max(widest, fonts.lineWidth(text->font, text->fontSize, l));
                    // The line widths come in canvas units and are scaled by k before they are
                    // compared with the box in pixels.
                    EXPECT_LE(widest * k, box.width + 0.5f);
                    EXPECT_LE(text->preferredHeight() * k, box.height + 0.5f);
                    ++checked;
                }
                h->world().destroy(c->gameObject());
                // The comment object hangs under the canvas, not under the character, so
                // destroying the character does not take it along here. Left alone, it would still
                // be there for the next dialog.
                if (auto* comment = c->CommentObject.get()) h->world().destroy(*comment);
                h->runFrames(1);
            }
        }
    }
    // 5 x 3 x 38 is 570, one line for each dialog. The count must be higher, which shows that the
    // dialogs had lines to measure and that some have several.
    EXPECT_GT(checked, 5 * 3 * 38);
}

TEST_F(BubbleFitTest, EveryNewspaperLineWrapsInsideItsBand) {
    for (const char* lang : LANGUAGES) {
        start({.language = lang});
        for (const bool final : {false, true}) {
            for (int page = 1; page <= 3; ++page) {
                const std::string edition = final ? "final" : "init";
                // The page number and the text number stand side by side: text 2 of page 1 in the
                // first edition is "newspaper.init.12".
                const std::string prefix = "newspaper." + edition + "." + std::to_string(page);
                // The page is built directly, without playing the scene. It is numbered from 1,
                // while the second argument counts from 0.
                story::NewspaperSceneScript::Newspaper p(
                    page, page - 1, final, game()->Localization.getString(prefix + "1"),
                    game()->Localization.getString(prefix + "2"), game()->Localization.getString(prefix + "3"));
                const engine::TextMesh* texts[] = {p.Text1.get(), p.Text2.get(), p.Text3.get()};
                for (int n = 0; n < 3; ++n) {
                    SCOPED_TRACE(std::string(lang) + " " + prefix + std::to_string(n + 1));
                    ASSERT_NE(texts[n], nullptr);
                    const engine::TextMesh& t = *texts[n];
                    const auto& l = t.layout();
                    // The layout's widest line and total height have to fit the text mesh's own
                    // limits, in world units.
                    EXPECT_LE(l.widest, t.width);
                    EXPECT_LE(l.blockHeight, t.height);
                    // The size the layout ended up with. The next check asks for 130 pixels per
                    // unit, so it needs at least 18 / 130, about 0.139 units.
                    EXPECT_GE(l.size, t.minSize);
                    // A page is 1.3 times its size on a 1080-pixel screen of 10.8 units.
                    EXPECT_GE(l.size * 1.3f * 100, MIN_PIXELS);
                }
                // Done by hand for each page, before the next one is built in its place.
                p.destroy();
            }
        }
        h->runFrames(1);
    }
}

} // namespace
} // namespace storytest
