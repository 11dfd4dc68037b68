/*
 * Plays one dialog: a figure and its speech bubble appear, clicks step through the lines, and the
 * last click fades it all out. start() builds the scene from a template that holds both sides and
 * removes the unused one. The bubble is a sprite in the world while its text lives on the canvas,
 * so fitBubble() and placeText() convert between the two each frame. mState ties the parts
 * together: the sequences move it on, onClick() acts only in Stay, and lateUpdate() stops fitting
 * once it is Hidden.
 */
#include "game/story/CharacterScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/present/Sprite.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Waits.h"
#include "engine/scene/World.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"
#include "game/story/ClickToContinueScript.h"
#include "game/ui/MahjongUI.h"

namespace story {
namespace {

// The first two are waits in seconds. The speeds are progress per second: 4 makes a beat last a
// quarter of a second, 2 makes the fade last half a second.
constexpr float APPEAR_CHARACTER_LEAD = 0.1f;
constexpr float APPEAR_BUBBLE = 0.75f;
constexpr float BEAT_GROWTH = 0.1f;
constexpr float BEAT_SPEED = 4.0f;
constexpr float FADE_SPEED = 2.0f;
// 16:9, and the aspect span over which the bubble rises by half a unit.
constexpr float WIDE_ASPECT = 16.0f / 9.0f;
constexpr float RISE_SPAN = 0.38755548f;

} // namespace

// Exact names only; any other character, also an empty name, stands on the right.
bool CharacterScript::standsLeft(const std::string& character) {
    return character == "00_character_dialog_02" || character == "00_character_dialog_04";
}

// At 16:9 or narrower the result is 0. At an aspect of about 2.165, one full span wider, it is
// 0.5, and it keeps growing beyond that.
float CharacterScript::bubbleRise(float aspect) { return std::max(0.0f, 0.5f * (aspect - WIDE_ASPECT) / RISE_SPAN); }

void CharacterScript::start() {
    engine::World& w = world();
    engine::GameObject* camera = w.find("camera");
    board::MahjongScript* board = camera ? camera->getComponent<board::MahjongScript>() : nullptr;
    if (board) {
        MahjongScript = board;
        // The board's own reference wins; the search is for a board that has none set.
        GameScript =
            board->GameScript.get() ? board->GameScript : engine::Ref<core::GameScript>(core::GameScript::find());
        // A prompt that is already set is kept.
        if (!ClickToContinue) {
            if (ui::MahjongUI* hud = camera->getComponent<ui::MahjongUI>()) ClickToContinue = hud->ClickToContinue;
        }
    } else {
        GameScript = core::GameScript::find();
    }

    // Wherever the scene's camera looks and however far, the template keeps its place on the
    // screen: it is laid out for the middle of a view 10.8 units high.
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Vec3 at = cam->gameObject().position();
        // A camera that shows twice the layout's height gives k = 2, so the template is drawn
        // twice as large in the world and looks the same on the screen.
        const float k = cam->orthographicSize / LAYOUT_HALF_HEIGHT;
        gameObject().setPosition({at.x, at.y, gameObject().position().z});
        gameObject().setLocalScale({k, k, 1});
    }

    // Decided once, before anything is created: the comment prefab, the bubble and the figure must
    // all be of the same side.
    mLeft = standsLeft(Dialog.Character);

    engine::GameObject* canvas = w.find("Canvas");
    if (engine::GameObject* comment =
            w.instantiate(mLeft ? COMMENT_LEFT_PREF : COMMENT_RIGHT_PREF, canvas, engine::Placement::KeepLocal)) {
        CommentObject = comment;
        CommentText = comment->getComponent<engine::Text>();
    }
    updateText();
    // Hidden until the bubble has opened; appearCoroutine() switches it on.
    if (auto* text = CommentText.get()) text->setEnabled(false);

    const char* keepBubble = mLeft ? "dialog_left" : "dialog_right";
    const char* dropBubble = mLeft ? "dialog_right" : "dialog_left";
    if (engine::GameObject* other = gameObject().findChild(dropBubble)) w.destroy(*other);
    if (engine::GameObject* bubble = gameObject().findChild(keepBubble)) {
        if (engine::GameObject* obj = bubble->findChild("obj")) {
            DialogAnimation = obj->getComponent<engine::Animator>();
            if (engine::GameObject* sprite = obj->findChild("dialog"))
                DialogSprite = sprite->getComponent<engine::SpriteRenderer>();
        }
        const engine::ScreenInfo& screen = engine().screen();
        // A screen without height counts as 16:9, which avoids the division by zero and gives no
        // rise.
        const float aspect = screen.height > 0 ? float(screen.width) / float(screen.height) : WIDE_ASPECT;
        const engine::Vec3 p = bubble->localPosition();
        bubble->setLocalPosition({p.x, p.y + bubbleRise(aspect), p.z});
    }

    const char* keepCharacter = mLeft ? "character_left" : "character_right";
    const char* dropCharacter = mLeft ? "character_right" : "character_left";
    if (engine::GameObject* other = gameObject().findChild(dropCharacter)) w.destroy(*other);
    if (engine::GameObject* kept = gameObject().findChild(keepCharacter)) {
        Character = kept;
        if (engine::GameObject* obj = kept->findChild("obj")) {
            CharacterAnimation = obj->getComponent<engine::Animator>();
            const std::string picture = "gfx/character/" + Dialog.Character;
            // Without a picture for this character the figure keeps the one from the template.
            if (!Dialog.Character.empty() && engine().resources().exists(engine::ResourceKind::Picture, picture)) {
                if (engine::GameObject* figure = obj->findChild("character")) {
                    if (auto* sprite = figure->getComponent<engine::SpriteRenderer>()) {
                        sprite->sprite = engine::Sprite::load(picture);
                    }
                }
            }
        }
    }

    fitBubble();
    startSequence(appearCoroutine());
    if (board) {
        if (ui::MahjongUI* hud = camera->getComponent<ui::MahjongUI>()) hud->bringFaderToFront();
    }
}

// The index must be within Dialog.Speeches, as it is not checked here. Without a game script the
// key itself is returned, so there is still something to show and to measure.
std::string CharacterScript::lineText(size_t index) const {
    const std::string& key = Dialog.Speeches[index];
    const core::GameScript* game = GameScript.get();
    if (!game) game = core::GameScript::find();
    return game ? game->Localization.getString(key) : key;
}

void CharacterScript::updateText() {
    auto* text = CommentText.get();
    if (!text || CurrentSpeech < 0 || size_t(CurrentSpeech) >= Dialog.Speeches.size()) return;
    text->setText(lineText(size_t(CurrentSpeech)));
}

// The view is twice orthographicSize high: 1080 pixels and a size of 5.4 give 100 pixels per unit.
// The result 0 means that there is no usable camera, and fitBubble() then does nothing.
float CharacterScript::screenPixelsPerUnit() const {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || cam->orthographicSize <= 0) return 0;
    return float(engine().screen().height) / (2 * cam->orthographicSize);
}

// Sizes the bubble for the longest line of the whole dialog, so that it does not jump from line to
// line. The width is given by the sprite; the lines are wrapped to it and the height follows from
// their number.
void CharacterScript::fitBubble() {
    auto* sprite = DialogSprite.get();
    auto* text = CommentText.get();
    if (!sprite || !text) return;
    const engine::GameObject* comment = CommentObject.get();
    const engine::GameObject* canvas = comment ? comment->parent() : nullptr;
    const float canvasScale = canvas ? std::fabs(canvas->lossyScale().y) : 1.0f;
    // The bubble's own scale is part of the result, so a bubble that is being scaled gets a new
    // fit as it changes.
    const float worldScale = std::fabs(sprite->gameObject().lossyScale().y);
    const float pxPerUnit = screenPixelsPerUnit() * worldScale;
    // Both values are divisors further down; a bubble scaled to nothing waits for a later frame.
    if (canvasScale <= 0 || pxPerUnit <= 0) return;
    const float ppu = sprite->sprite.pixelsPerUnit;
    // Canvas units per unit of the bubble's own space.
    const float canvasPerUnit = pxPerUnit / canvasScale;
    // The margins are in picture pixels, so they are divided by the sprite's pixels per unit.
    const float areaWidth = sprite->size.x - (TEXT_LEFT + TEXT_RIGHT) / ppu;
    // The least height is what the picture itself leaves between its margins, or 1 unit when its
    // size is unknown.
    const float minArea = engine::Sprite::pictureSize(sprite->sprite.picture).y > 0
                              ? (engine::Sprite::pictureSize(sprite->sprite.picture).y - TEXT_TOP - TEXT_BOTTOM) / ppu
                              : 1.0f;
    auto* rt = comment->getComponent<engine::RectTransform>();
    if (!rt) return;
    // Measuring every line is only needed when the screen, the camera or the text's look changed.
    const FitKey key{canvasPerUnit, areaWidth, text->fontSize, text->font};
    // The text must still be placed when the sizes hold, because the bubble or the camera may have
    // moved. The speeches are not part of the key, so changing them alone causes no new measuring.
    if (key == mFitKey) {
        placeText();
        return;
    }
    mFitKey = key;
    rt->sizeDelta.x = areaWidth * canvasPerUnit;
    float tallest = 0;
    engine::FontLibrary& fonts = engine::FontLibrary::shared();
    for (size_t i = 0; i < Dialog.Speeches.size(); ++i) {
        const auto lines = fonts.wrap(text->font, text->fontSize, lineText(i), rt->sizeDelta.x);
        tallest = std::max(tallest, float(lines.size()) * fonts.lineHeight(text->font, text->fontSize));
    }
    // Without speeches the text already in the comment is measured instead.
    if (Dialog.Speeches.empty()) tallest = text->preferredHeight();
    const float areaHeight = std::max(minArea, tallest / canvasPerUnit);
    sprite->size.y = areaHeight + (TEXT_TOP + TEXT_BOTTOM) / ppu;
    rt->sizeDelta.y = areaHeight * canvasPerUnit;
    placeText();
}

// Takes the margins off the sprite's bounds and carries two opposite corners to the screen. The
// smaller coordinate and the absolute difference keep the size positive when the bubble is
// mirrored. Without a sprite or camera the result is an empty rectangle, which placeText() skips.
engine::Rect CharacterScript::textAreaOnScreen() const {
    const auto* sprite = DialogSprite.get();
    const engine::Camera* cam = engine::Camera::main();
    if (!sprite || !cam) return {};
    const float ppu = sprite->sprite.pixelsPerUnit;
    const engine::Rect b = sprite->localBounds();
    const engine::Rect area{b.x + TEXT_LEFT / ppu, b.y + TEXT_BOTTOM / ppu, b.width - (TEXT_LEFT + TEXT_RIGHT) / ppu,
                            b.height - (TEXT_TOP + TEXT_BOTTOM) / ppu};
    const engine::Affine m = sprite->gameObject().localToWorld();
    const engine::Vec2 lo = m.apply(engine::Vec2{area.x, area.y});
    const engine::Vec2 hi = m.apply(engine::Vec2{area.x + area.width, area.y + area.height});
    const engine::Vec3 a = cam->worldToScreen({lo.x, lo.y, 0});
    const engine::Vec3 c = cam->worldToScreen({hi.x, hi.y, 0});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::fabs(c.x - a.x), std::fabs(c.y - a.y)};
}

void CharacterScript::placeText() {
    engine::GameObject* comment = CommentObject.get();
    auto* rt = comment ? comment->getComponent<engine::RectTransform>() : nullptr;
    const engine::GameObject* canvas = comment ? comment->parent() : nullptr;
    const auto* parentRt = canvas ? canvas->getComponent<engine::RectTransform>() : nullptr;
    if (!rt || !parentRt) return;
    const engine::Rect area = textAreaOnScreen();
    if (area.empty()) return;
    engine::Vec2 local;
    if (!parentRt->screenPointToLocal({area.x + area.width / 2, area.y + area.height / 2}, local)) return;
    const engine::Rect pr = parentRt->rect();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // With the anchors in the middle, the position counts from the parent's centre. If the
    // parent's rectangle starts at 0 and is 1920 wide, a local x of 1200 becomes 240.
    rt->anchoredPosition = {local.x - (pr.x + pr.width / 2), local.y - (pr.y + pr.height / 2)};
}

void CharacterScript::lateUpdate() {
    // The bubble may still be popping open or the screen may have changed: the text follows.
    if (mState != CharacterState::Hidden) fitBubble();
}

// The figure leads by 0.1 s and the bubble gets 0.75 s to open, so clicks count only after about
// 0.85 s, when the state becomes Stay.
engine::Sequence CharacterScript::appearCoroutine() {
    mState = CharacterState::Appear;
    if (auto* a = CharacterAnimation.get()) a->setTrigger("appear");
    co_await engine::waitSeconds(APPEAR_CHARACTER_LEAD);
    if (auto* a = DialogAnimation.get()) a->setTrigger("appear");
    co_await engine::waitSeconds(APPEAR_BUBBLE);
    if (auto* text = CommentText.get()) text->setEnabled(true);
    if (auto* prompt = ClickToContinue.get()) prompt->show(true);
    mState = CharacterState::Stay;
}

// Returns true only for the click that starts the ending; an ignored click and a step to the next
// line both give false.
bool CharacterScript::onClick() {
    if (mState != CharacterState::Stay) return false;
    // The size is made an int before 1 is taken off: with no speeches this gives -1 and the dialog
    // ends, where an unsigned size would wrap to a huge number.
    if (CurrentSpeech >= int(Dialog.Speeches.size()) - 1) {
        startSequence(disappearCoroutine());
        return true;
    }
    ++CurrentSpeech;
    updateText();
    startSequence(beatCoroutine());
    return false;
}

engine::Sequence CharacterScript::beatCoroutine() {
    mState = CharacterState::Beat;
    engine::GameObject* figure = Character.get();
    // The scale is read once and each frame is computed from it, so the growth does not add up
    // over the frames.
    const engine::Vec3 s = figure ? figure->localScale() : engine::Vec3::one();
    float progress = 0;
    while (progress < 1) {
        progress = std::min(1.0f, progress + BEAT_SPEED * time().deltaTime());
        // Half a sine wave: 0 at the start, 0.1 at half progress and back to 0 at the end, so the
        // figure returns to its old size.
        const float d = std::sin(std::numbers::pi_v<float> * progress) * BEAT_GROWTH;
        // A mirrored figure has a negative x scale, so the growth is subtracted there: -1 becomes
        // -1.1, not -0.9. The reference is asked again each frame because the figure may be gone
        // after a wait.
        if (engine::GameObject* f = Character.get()) f->setLocalScale({s.x > 0 ? s.x + d : s.x - d, s.y + d, s.z + d});
        co_await engine::nextFrame();
    }
    mState = CharacterState::Stay;
}

engine::Sequence CharacterScript::disappearCoroutine() {
    mState = CharacterState::Disappear;
    if (auto* prompt = ClickToContinue.get()) prompt->show(false);
    if (auto* a = CharacterAnimation.get()) a->setTrigger("disappear");
    float progress = 1;
    for (;;) {
        progress = std::max(0.0f, progress - FADE_SPEED * time().deltaTime());
        if (auto* text = CommentText.get()) text->setAlpha(progress);
        if (auto* bubble = DialogSprite.get()) bubble->color.a = progress;
        // The wait comes before the test, so the fully faded state gets its own frame before the
        // objects are destroyed.
        co_await engine::nextFrame();
        if (progress <= 0) break;
    }
    // The comment was created under the canvas, so destroying this object would not take it along.
    if (engine::GameObject* comment = CommentObject.get()) world().destroy(*comment);
    if (engine::GameObject* figure = Character.get()) world().destroy(*figure);
    mState = CharacterState::Hidden;
    // The faded bubble goes with them: nothing of a finished dialog stays in the scene.
    world().destroy(gameObject());
}

} // namespace story
