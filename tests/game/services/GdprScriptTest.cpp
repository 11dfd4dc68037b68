// The consent scene "gdpr" headless: the answers kept in the key-value store, the links'
// underlines sized to their translated texts, the pressed colour of a link, the privacy page,
// and a player who has answered before going on without being asked.
#include <gtest/gtest.h>

#include <memory>

#include "PromoFixture.h"
#include "common/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/GdprScript.h"
#include "game/ui/UIFaderScript.h"

namespace {

class GdprTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;

    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
    }
    // The scene in a language; privacy, when given, is the build's privacy-policy address (the
    // scene is started again so that the screen reads it).
    void start(const std::string& language, const std::string& privacy = "", int answered = 0) {
        services::Analytics::resetForTesting();
        services::Advertisement::resetForTesting();
        engine::HarnessConfig c;
        c.registerComponents = game::registerComponents;
        c.device = engine::DeviceKind::Desktop;
        c.systemLanguage = language;
        h = std::make_unique<engine::Harness>(c);
        if (answered) h->engine().prefs().setInt("result_gdpr", answered);
        ASSERT_TRUE(h->loadScene("gdpr"));
        h->runFrames(1);
        if (!privacy.empty()) {
            core::GameScript::find()->BuildSettings.PrivacyPolicyUrl = privacy;
            ASSERT_TRUE(h->loadScene("gdpr"));
        }
        // The screen comes up out of the fader, which takes the pointer until it is gone.
        h->runFor(0.5f);
    }
    template <class T>
    T* get(const std::string& path) {
        engine::GameObject* o = h->find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    engine::Vec2 centreOf(const std::string& path) {
        const engine::Rect r = get<engine::RectTransform>(path)->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    engine::Color textColour(const std::string& link) { return get<engine::Text>("Canvas/" + link + "/text")->color; }
    engine::Color lineColour(const std::string& link) {
        return get<engine::Image>("Canvas/" + link + "/underline")->color;
    }
    bool leftFor(const std::string& scene) {
        return h->runUntil([&] { return h->world().activeSceneName() == scene; }, 3);
    }
};

struct AnswerCase {
    const char* what;
    const char* button; // the path of what is clicked
    int sdk;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.what; }

class GdprAnswerTest : public GdprTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(GdprAnswerTest, TheAnswerIsKeptAndTheScreenFadesOnToTheMenu) {
    start("en");
    EXPECT_EQ(get<engine::Text>("Canvas/text_title")->text, "Your privacy");
    EXPECT_EQ(get<engine::Text>("Canvas/agree_button/button/text")->text, "I agree");
    EXPECT_FALSE(services::Advertisement::isInitialized());
    h->click(centreOf(GetParam().button));
    h->runFrames(2);
    EXPECT_EQ(h->engine().prefs().getInt("result_gdpr"), 1);
    EXPECT_EQ(h->engine().prefs().getInt("result_gdpr_sdk", -1), GetParam().sdk);
    EXPECT_TRUE(services::Advertisement::isInitialized());
    // The fader covers the screen before the next scene comes.
    auto* fader = get<ui::UIFaderScript>("Canvas/ui_fader");
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->State(), ui::UIFaderScript::FaderState::Showing);
    EXPECT_EQ(h->find("Canvas")->child(h->find("Canvas")->childCount() - 1), &fader->gameObject());
    ASSERT_TRUE(leftFor("mainmenu"));
    EXPECT_TRUE(common::Log::contains("GdprScript: loading mainmenu"));
}

INSTANTIATE_TEST_SUITE_P(Answers, GdprAnswerTest,
                         ::testing::Values(AnswerCase{"Agree", "Canvas/agree_button/button", 1},
                                           AnswerCase{"Decline", "Canvas/disagree_button", 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(GdprTest, UnderlinesSpanTheirTextsInEveryTranslation) {
    float learnMore[2] = {0, 0};
    int n = 0;
    for (const char* language : {"en", "ru"}) {
        start(language, "https://example.org/privacy");
        for (const char* link : {"disagree_button", "learnmore_button"}) {
            const float text = get<engine::Text>(std::string("Canvas/") + link + "/text")->preferredWidth();
            const float line = get<engine::RectTransform>(std::string("Canvas/") + link + "/underline")->rect().width;
            EXPECT_GT(text, 40) << language << " " << link;
            EXPECT_NEAR(line, text, 0.5f) << language << " " << link;
        }
        learnMore[n++] = get<engine::RectTransform>("Canvas/learnmore_button/underline")->rect().width;
        h.reset();
    }
    // "Политика конфиденциальности" is about twice "Privacy policy", and so is its line.
    EXPECT_GT(learnMore[1], 1.6f * learnMore[0]);
}

TEST_F(GdprTest, PressingALinkDarkensOnlyThatLinkUntilTheButtonGoesUp) {
    start("en", "https://example.org/privacy");
    const engine::Color white{1, 1, 1, 1}, pressed{0, 0, 0, 0.5f};
    h->mouseMove(centreOf("Canvas/disagree_button"));
    h->mouseDown();
    h->runFrames(1);
    EXPECT_EQ(textColour("disagree_button"), pressed);
    EXPECT_EQ(lineColour("disagree_button"), pressed);
    EXPECT_EQ(textColour("learnmore_button"), white);
    EXPECT_EQ(lineColour("learnmore_button"), white);
    // Released beside the link: no answer, both links white again.
    h->mouseMove({20, 20});
    h->runFrames(1);
    h->mouseUp();
    h->runFrames(1);
    EXPECT_EQ(textColour("disagree_button"), white);
    EXPECT_EQ(lineColour("disagree_button"), white);
    EXPECT_FALSE(h->engine().prefs().hasKey("result_gdpr"));
}

TEST_F(GdprTest, ThePrivacyLinkOpensTheBuildsAddressAndIsHiddenWithoutOne) {
    {
        servicestest::BrowserRecorder browser;
        start("en", "https://example.org/privacy?lang=en&x='1'");
        h->click(centreOf("Canvas/learnmore_button"));
        h->runFrames(2);
        EXPECT_EQ(browser.seen(), "1|https://example.org/privacy?lang=en&x='1'");
        EXPECT_FALSE(h->engine().prefs().hasKey("result_gdpr")); // reading is not answering
        h.reset();
    }
    start("en");
    EXPECT_FALSE(h->find("Canvas/learnmore_button")->activeSelf());
    EXPECT_TRUE(common::Log::contains("GdprScript: no privacy-policy address in this build; the link is hidden"));
}

TEST_F(GdprTest, APlayerWhoHasAnsweredGoesOnAtOnce) {
    start("en", "", 1);
    EXPECT_EQ(h->world().activeSceneName(), "mainmenu");
    EXPECT_TRUE(common::Log::contains("GdprScript: consent was given before; going on"));
    EXPECT_TRUE(services::Advertisement::isInitialized());
    EXPECT_FALSE(h->engine().prefs().hasKey("result_gdpr_sdk")); // the earlier answer stands as it was
}

class GdprFitTest : public GdprTest, public ::testing::WithParamInterface<const char*> {};

// Every text of the consent screen, and the more-games window's caption, within its box in
// every language of the build.
TEST_P(GdprFitTest, TextsFitTheirBoxes) {
    start(GetParam(), "https://example.org/privacy");
    engine::GameObject* canvas = h->find("Canvas");
    engine::GameObject* panel = h->world().instantiate("prefabs/ui/dialog_moregames_pref", canvas);
    ASSERT_NE(panel, nullptr);
    panel->find("text")->getComponent<engine::Text>()->setText(
        core::GameScript::find()->Localization.getString("moregames"));
    h->runFrames(1);
    engine::FontLibrary& fonts = engine::FontLibrary::shared();
    int checked = 0;
    for (const engine::Text* t : canvas->getComponentsInChildren<engine::Text>()) {
        if (t->text.empty()) continue;
        ++checked;
        const engine::Rect box = t->rectTransform()->rect();
        const std::vector<std::string> lines = t->lines();
        for (const std::string& line : lines)
            EXPECT_LE(fonts.lineWidth(t->font, t->fontSize, line), box.width + 0.5f) << t->text;
        EXPECT_LE(float(lines.size()) * fonts.lineHeight(t->font, t->fontSize), box.height + 0.5f) << t->text;
    }
    EXPECT_EQ(checked, 8); // four texts, the agree label, two links, the window's caption
}

INSTANTIATE_TEST_SUITE_P(Languages, GdprFitTest, ::testing::Values("en", "fr", "de", "ru", "es"));

} // namespace
