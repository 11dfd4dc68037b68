/*
 * Stacks three newspaper pages over the view, one per tap, then fades them out together. The
 * coroutine begun in start() drives it all: it adds a page, holds it for PAGE_WAIT, shows the
 * prompt and waits until skip() has raised Skip. Earlier pages stay in mPages under the newer ones
 * until the common fade. Done is raised last, as the signal to the launcher.
 */
#include "game/story/NewspaperSceneScript.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/present/Sprite.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/present/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Waits.h"
#include "engine/scene/World.h"
#include "game/core/GameScript.h"
#include "game/core/PlatformHelper.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/MahjongUI.h"

namespace story {
namespace {

constexpr float MOBILE_SCALE = 1.3f;
constexpr float FADE_SPEED = 1.0f;
// The pages are laid out for a view this high (half).
constexpr float VIEW_HALF_HEIGHT = 5.4f;

} // namespace

// prefIndex counts from 1 and index from 0. Page 2 thus has index 1: its picture gets order 6022,
// its texts 6023, above page 1 with 6020 and 6021. An early return leaves references empty, which
// the other methods allow for.
NewspaperSceneScript::Newspaper::Newspaper(int prefIndex, int index, bool final, const std::string& str1,
                                           const std::string& str2, const std::string& str3) {
    engine::Engine& e = *engine::Engine::current();
    engine::GameObject* o = e.world().instantiate("prefabs/scene/newspaper" + std::to_string(prefIndex) + "_pref");
    if (!o) return;
    NewspaperObject = o;
    float s = core::PlatformHelper::isMobile() ? MOBILE_SCALE : 1.0f;
    // The page stands in the middle of the view, as large on the screen however far the board's
    // camera has drawn back.
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 at = cam->gameObject().position();
        o->setPosition({at.x, at.y, o->position().z});
        // On a mobile device with a camera size of 8.1 the scale is 1.3 * 8.1 / 5.4 = 1.95.
        s *= cam->orthographicSize / VIEW_HALF_HEIGHT;
    }
    o->setLocalScale({s, s, 1});
    engine::GameObject* page = o->findChild("newspaper");
    if (!page) return;
    if (auto* sprite = page->getComponent<engine::SpriteRenderer>()) {
        Picture = sprite;
        sprite->sortingOrder = FIRST_ORDER + 2 * index;
        // If no such picture exists, the prefab's own picture stays.
        const std::string finalPicture = "gfx/ui/newspaper_final_" + std::to_string(index + 1);
        if (final && e.resources().exists(engine::ResourceKind::Picture, finalPicture))
            sprite->sprite.picture = finalPicture;
    }
    engine::Ref<engine::TextMesh>* texts[] = {&Text1, &Text2, &Text3};
    const std::string* strs[] = {&str1, &str2, &str3};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* t = page->findChild("text" + std::to_string(i + 1));
        auto* mesh = t ? t->getComponent<engine::TextMesh>() : nullptr;
        if (!mesh) continue;
        *texts[i] = mesh;
        mesh->sortingOrder = FIRST_ORDER + 1 + 2 * index;
        mesh->text = *strs[i];
    }
}

void NewspaperSceneScript::Newspaper::setAlpha(float alpha) {
    if (auto* p = Picture.get()) p->color.a = alpha;
    for (auto* t : {Text1.get(), Text2.get(), Text3.get()})
        if (t) t->color.a = alpha;
}

void NewspaperSceneScript::Newspaper::hideText() {
    for (auto* t : {Text1.get(), Text2.get(), Text3.get()})
        if (t) t->gameObject().setActive(false);
}

void NewspaperSceneScript::Newspaper::destroy() {
    if (engine::GameObject* o = NewspaperObject.get()) o->world().destroy(*o);
}

void NewspaperSceneScript::start() {
    if (!GameScript) GameScript = core::GameScript::find();
    startSequence(newspapersCoroutine());
}

std::string NewspaperSceneScript::line(int page, int n) const {
    const std::string key =
        std::string("newspaper.") + (Final ? "final" : "init") + "." + std::to_string(page) + std::to_string(n);
    const core::GameScript* game = GameScript.get();
    return game ? game->Localization.getString(key) : key;
}

void NewspaperSceneScript::addPage(int page) {
    mPages.push_back(std::make_unique<Newspaper>(page, page - 1, Final, line(page, 1), line(page, 2), line(page, 3)));
}

void NewspaperSceneScript::showPrompt(bool visible) {
    if (const ui::MahjongUI* hud = MahjongUI.get())
        if (auto* prompt = hud->ClickToContinue.get()) prompt->show(visible);
}

engine::Sequence NewspaperSceneScript::newspapersCoroutine() {
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) showPrompt(false);
        addPage(page);
        co_await engine::waitSeconds(PAGE_WAIT);
        showPrompt(true);
        // Skip is cleared after the wait, not before it, so a touch made during PAGE_WAIT or left
        // over from the previous page can't turn this one. A finger still held sets it again
        // through the next skip().
        Skip = false;
        co_await engine::waitForPlayer([this] { return Skip; });
    }
    showPrompt(false);
    float a = 1;
    while (a > 0) {
        a = std::max(0.0f, a - FADE_SPEED * time().deltaTime());
        for (const auto& p : mPages) p->setAlpha(a);
        // Opacity 0 is written to the pages before the loop ends, and no further frame is spent on
        // it.
        if (a > 0) co_await engine::nextFrame();
    }
    // destroy() works through the references kept in mPages, so it has to run before the list is
    // cleared. Done follows both, so whoever sees it finds no pages left.
    for (const auto& p : mPages) p->destroy();
    mPages.clear();
    Done = true;
}

} // namespace story
