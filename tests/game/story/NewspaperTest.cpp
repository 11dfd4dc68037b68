// The newspaper pages on the bare stage, driven as the board drives them.
#include "StoryFixture.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "game/story/NewspaperSceneScript.h"

namespace storytest {
namespace {

// open() hands over a scene script that has not yet had a frame; the tests then alternate skip()
// with frames of a sixtieth of a second, so page counts can be tied to frame numbers.
class NewspaperTest : public StoryTest {
protected:
    // Final is set before a frame runs, because it decides the pictures and text keys from the
    // first page on. Null when the prefab or its script is missing, which the tests assert on.
    story::NewspaperSceneScript* open(bool final) {
        engine::GameObject* o = h->world().instantiate("prefabs/scene/newspaper_scene_pref");
        auto* scene = o ? o->getComponent<story::NewspaperSceneScript>() : nullptr;
        if (scene) scene->Final = final;
        return scene;
    }
};

TEST_F(NewspaperTest, AFingerHeldDownTurnsAPageEveryHalfSecondThenAllFadeTogether) {
    start();
    story::NewspaperSceneScript* scene = open(false);
    ASSERT_NE(scene, nullptr);
    const engine::Ref<story::NewspaperSceneScript> ref(scene);
    // The board asks to skip on every frame a finger is down.
    int frames = 0;
    int pagesAt[4] = {0, 0, 0, 0}; // pages shown at 0.25, 0.75, 1.25, 1.75 s
    // The limit of 600 frames, ten seconds, ends the loop if the scene never finishes; the check
    // of Done below tells the two endings apart.
    while (!scene->Done && frames < 600) {
        scene->skip();
        h->runFrames(1);
        ++frames;
        for (int i = 0; i < 4; ++i)
            if (frames == 15 + 30 * i) pagesAt[i] = int(scene->Pages().size());
        // Pages take frames 1 to 90 and the fade the next 60, so frame 120 is its middle and alpha
        // is near 0.5.
        if (frames == 120) {
            ASSERT_EQ(scene->Pages().size(), 3u);
            // Half way through the fade every page is half seen.
            for (const auto& p : scene->Pages()) EXPECT_NEAR(p->Picture->color.a, 0.5f, 0.1f);
        }
    }
    EXPECT_EQ(pagesAt[0], 1);
    EXPECT_EQ(pagesAt[1], 2);
    EXPECT_EQ(pagesAt[2], 3);
    EXPECT_EQ(pagesAt[3], 3) << "the last tap fades them out rather than adding one";
    // 1.5 s of pages and a second of fading (a frame or two more for each wait's resume).
    EXPECT_NEAR(frames, 150, 6);
    EXPECT_TRUE(scene->Done);
    EXPECT_TRUE(scene->Pages().empty());
    h->runFrames(1);
    EXPECT_EQ(h->find("newspaper1"), nullptr);
}

TEST_F(NewspaperTest, EditionsTakeTheirKeysPicturesAndDrawingOrders) {
    for (const bool final : {false, true}) {
        SCOPED_TRACE(final ? "final" : "init");
        start({.language = "ru"});
        story::NewspaperSceneScript* scene = open(final);
        ASSERT_NE(scene, nullptr);
        for (int page = 1; page <= 3; ++page) {
            // Just over the half second a page must stand before a skip turns it, so each round
            // finds exactly one page more.
            h->runFor(0.55f);
            ASSERT_EQ(scene->Pages().size(), size_t(page));
            const auto& p = *scene->Pages().back();
            const std::string edition = final ? "final" : "init";
            EXPECT_EQ(p.Picture->sprite.picture,
                      (final ? "gfx/ui/newspaper_final_" : "gfx/ui/newspaper_") + std::to_string(page));
            // Pictures get 6020, 6022, 6024 and their texts 6021, 6023, 6025: each page's lines
            // lie over its own picture and under the next page.
            EXPECT_EQ(p.Picture->sortingOrder, 6018 + 2 * page);
            EXPECT_FLOAT_EQ(p.NewspaperObject->localScale().x, 1.3f);
            const engine::TextMesh* texts[] = {p.Text1.get(), p.Text2.get(), p.Text3.get()};
            for (int n = 1; n <= 3; ++n) {
                ASSERT_NE(texts[n - 1], nullptr);
                const std::string key = "newspaper." + edition + "." + std::to_string(page) + std::to_string(n);
                EXPECT_EQ(texts[n - 1]->text, game()->Localization.getString(key));
                // Were a lookup to give back the key itself, the equality above would still hold,
                // so this is checked apart.
                EXPECT_NE(texts[n - 1]->text, key) << "every line has its Russian text";
                EXPECT_EQ(texts[n - 1]->sortingOrder, 6019 + 2 * page);
            }
            scene->skip();
        }
    }
}

} // namespace
} // namespace storytest
