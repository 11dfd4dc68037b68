/*
 * Runs a hidden-object scene: it lays out objects over a back plane, lets the player drag or tap
 * them, and removes those found until none is left. In the pair modes two matching objects are
 * tapped one after the other; in the single modes an object counts when its icon is in the bar.
 * The back plane comes first, as it sets the field in which objects are placed, then the objects,
 * then the icons chosen from them. Objects holds what is still in play, and touch, hint, icons and
 * snapshot all work from it. When it runs empty, mFinished blocks further input and the scene
 * fades out.
 */
#include "game/ispy/IspyScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "common/Log.h"
#include "common/Random.h"
#include "engine/core/Time.h"
#include "engine/present/Material.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/SpriteOutlineCollider.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Waits.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/board/MahjongScript.h"
#include "game/core/GameScript.h"

namespace ispy {

namespace {

using GameState = core::GameFlow::GameState;
constexpr float PI = std::numbers::pi_v<float>;

// Multiplies alpha as well, so a translucent tint makes the objects translucent too.
engine::Color times(engine::Color c, const model::Rgba& k) { return {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a}; }

engine::Vec3 uniform(float s) { return {s, s, s}; }

// The drawn size of a sprite in the world (its object's scale included).
engine::Vec2 renderedSize(const engine::SpriteRenderer& r) {
    const engine::Vec2 b = r.sprite.boundsSize();
    const engine::Vec3 s = r.gameObject().lossyScale();
    // A mirrored object has a negative scale; its size must still be positive.
    return {std::fabs(b.x * s.x), std::fabs(b.y * s.y)};
}

// Brings an angle into the range from 0 up to but not including 360: -30 becomes 330 and 360
// becomes 0. The last test is needed because a tiny negative value plus 360 rounds to exactly 360
// in float.
float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

bool knownName(std::string_view base) {
    return std::any_of(IspyScript::ObjNames.begin(), IspyScript::ObjNames.end(),
                       [&](const char* n) { return base == n; });
}

// Accepts null, as does setImageAlpha, because the fades hold references to things that may be
// destroyed while they run.
void setSpriteAlpha(engine::SpriteRenderer* r, float alpha) {
    if (r) r->color = r->color.withAlpha(alpha);
}

void setImageAlpha(engine::Image* i, float alpha) {
    if (i) i->setAlpha(alpha);
}

} // namespace

void IspyScript::describe(engine::ComponentFields<IspyScript>& f) {
    f.field("IspyObjPref", &IspyScript::IspyObjPref)
        .field("IspySlotsPref", &IspyScript::IspySlotsPref)
        .field("IspyIconPref", &IspyScript::IspyIconPref)
        .field("HintParticlesPref", &IspyScript::HintParticlesPref)
        .field("OutMaterial", &IspyScript::OutMaterial);
}

// --- scene start ------------------------------------------------------------------------------

void IspyScript::start() {
    if (engine::GameObject* camera = world().findRoot("camera"))
        MahjongScript = camera->getComponent<board::MahjongScript>();
    GameScript = core::GameScript::find();

    // Both templates are instantiated later during play, by createSlotIcon and highlightObject,
    // and are loaded ahead here.
    world().loadTemplate(IspyIconPref);
    world().loadTemplate(HintParticlesPref);

    const core::GameScript* g = GameScript.get();
    const model::Layout* layout = g ? g->Level.currentLayout() : nullptr;
    const model::Rgba tint = layout ? layout->Color : model::Rgba{};
    SelectedColor = times({1, 1, 1, 1}, tint);
    // Unselected objects are drawn at 80% brightness, so the selected one stands out, and at 75%
    // opacity where the layout asks for transparent objects. Without a layout the tint is a
    // default Rgba.
    UnselectedColor = times({0.8f, 0.8f, 0.8f, layout && layout->TransparentIspy ? 0.75f : 1.0f}, tint);

    initGameplay();

    // Comes after initGameplay, which may replace GameMode by that of the saved scene and which
    // fills the icon bar this sequence changes.
    if (isSingleMode(GameMode) && g && g->HardMode()) ChangeIconCoroutine = startSequence(changeIconCoroutine());
}

void IspyScript::initGameplay() {
    // Must come first: it sets FieldBounds, from which initRandomData draws positions and to which
    // initObjects clamps them. A null result only means that there is no fade-in.
    engine::SpriteRenderer* plane = initBackPlane();

    core::GameScript* g = GameScript.get();
    if (g && g->IspyData) {
        // A saved scene comes back under the rules it was saved with.
        if (g->IspyData->GameMode != GameMode) {
            common::logf("IspyScript: the saved scene is of mode \"%s\", the layout's \"%s\"; the saved one is played",
                         model::Layout::mode2str(g->IspyData->GameMode).c_str(),
                         model::Layout::mode2str(GameMode).c_str());
            GameMode = g->IspyData->GameMode;
        }
        initObjects(*g->IspyData);
    } else {
        // The objects have to exist before saveGame, because the snapshot is read from them and
        // not from the generated data.
        initObjects(initRandomData(GameMode));
        if (g) {
            g->ProfileMgr.set("hintused", int32_t{0});
            saveGame();
        }
    }

    // Icons are picked from Objects, so the objects come first. The bar in turn has to exist
    // before appearCoroutine, which collects its slots and icons when it starts.
    if (isSingleMode(GameMode)) initSlots();

    if (plane) {
        engine::GameObject* frame = gameObject().findChild("frame");
        mAppear =
            startSequence(appearCoroutine(plane, frame ? frame->getComponent<engine::SpriteRenderer>() : nullptr));
    }
}

void IspyScript::saveGame() {
    if (auto* board = MahjongScript.get()) {
        board->saveGame();
        return;
    }
    // Hosted without a board (a tool's scene): the snapshot goes into the saved game directly.
    if (auto* g = GameScript.get()) {
        // With no objects left makeIspyData returns nothing, which also clears the stored scene.
        // In another state the stored scene stays as it was.
        if (g->State == GameState::Ispy) g->IspyData = makeIspyData();
        g->saveGame();
    }
}

// --- new scenes -------------------------------------------------------------------------------

std::vector<std::string> IspyScript::makeRandomObjectList(int32_t count) {
    std::vector<std::string> names(ObjNames.begin(), ObjNames.end());
    common::Random& random = common::Random::global();
    const int32_t n = static_cast<int32_t>(names.size());
    // Swaps every position with a random one of the whole list, so cutting the list afterwards
    // leaves a random selection without repeats. A count beyond the list returns all names, a
    // negative one none.
    for (int32_t i = 0; i < n; ++i)
        std::swap(names[static_cast<size_t>(i)], names[static_cast<size_t>(random.range(0, n))]);
    if (count >= 0 && count < n) names.resize(static_cast<size_t>(count));
    if (count < 0) names.clear();
    return names;
}

// Builds names of a kind, a picture digit and, for a second copy, a "-". For a kind "cup",
// PairsNormal gives cup1 and cup2; PairsIdentical gives cup1, cup2, cup1- and cup2-; a single mode
// gives either cup1 or cup2, at even odds. With enough kinds that is 50 * 2 or 25 * 2 * 2 = 100
// objects in the pair modes and 50 in the single ones.
model::IspyData IspyScript::initRandomData(IspyMode mode) const {
    model::IspyData data;
    data.GameMode = mode;
    const bool single = isSingleMode(mode);
    const int32_t copies = mode == IspyMode::PairsIdentical ? 2 : 1;
    common::Random& random = common::Random::global();
    for (const std::string& name : makeRandomObjectList(mode == IspyMode::PairsIdentical ? 25 : 50)) {
        for (int32_t copy = 0; copy < copies; ++copy) {
            int32_t digit = 1;
            if (single && random.range(0, 100) < 50) digit = 2;
            do {
                std::string objectName = name + std::to_string(digit);
                if (copy == 1) objectName += "-";
                const float x = random.range(FieldBounds.x, FieldBounds.x + FieldBounds.width);
                const float y = random.range(FieldBounds.y, FieldBounds.y + FieldBounds.height);
                const float angle = random.range(-60.0f, 60.0f);
                data.Objects.push_back({objectName, {x, y}, angle});
                ++digit;
            } while (!single && digit <= 2);
        }
    }
    return data;
}

void IspyScript::initObjects(const model::IspyData& data) {
    world().loadTemplate(IspyObjPref);
    const bool single = isSingleMode(data.GameMode);
    // Every object gets the next higher order above the plane, so later ones lie on top. Code that
    // looks for the topmost object can therefore walk Objects from the end.
    int32_t order = drawingOrderOf("plane");
    std::set<std::string, std::less<>> seen;
    int32_t leftOut = 0;
    int32_t moved = 0;
    for (const model::IspyData::ObjectData& o : data.Objects) {
        bool second = false;
        bool identical = false;
        const std::string base = model::IspyData::parseObjectName(o.Name, second, identical);
        // A saved game is outside input: only the game's own kinds of object, each name once.
        if (!knownName(base) || seen.count(o.Name)) {
            ++leftOut;
            continue;
        }
        engine::Sprite picture = engine::Sprite::load("gfx/object/" + base + (second ? "2" : "1"));
        if (picture.empty()) {
            ++leftOut;
            continue;
        }
        engine::GameObject* object = world().instantiate(IspyObjPref, &gameObject());
        if (!object) return; // the template's absence is in the log; nothing can be laid out
        seen.insert(o.Name);
        object->setName(o.Name);

        // A second picture joins the entry before it when that holds only a first one; the place
        // in the list decides, and the names are not compared. In PairsIdentical cup1 and cup2
        // thus share one entry, cup1- and cup2- the next, and a matching pair sits on the same
        // side of two entries. In the single modes each object has its own entry.
        Entry* last = Objects.empty() ? nullptr : &Objects.back();
        if (!second) {
            Objects.push_back({object, {}});
        } else if (!single && last && !last->Second.get() && last->First.get()) {
            last->Second = object;
        } else {
            Objects.push_back({{}, object});
        }

        auto* sprite = object->getComponent<engine::SpriteRenderer>();
        if (sprite) {
            // The template's scale is carried over to the loaded picture before it replaces the
            // template's own; otherwise the object could change its size in the world.
            picture.pixelsPerUnit = sprite->sprite.pixelsPerUnit;
            sprite->sprite = picture;
            sprite->color = single ? SelectedColor : UnselectedColor;
            sprite->sortingOrder = ++order;
            ObjectSprites[o.Name] = sprite;
        }
        // The outline has to follow the new picture, so this comes after the sprite is set.
        if (auto* shape = object->getComponent<engine::SpriteOutlineCollider>()) shape->refit();

        engine::Vec2 p{o.Position.x, o.Position.y};
        float angle = o.Rotation;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            p = {FieldBounds.x + FieldBounds.width / 2, FieldBounds.y + FieldBounds.height / 2};
            ++moved;
        } else if (!FieldBounds.empty() && !FieldBounds.contains(p)) {
            // Only counted here; fitObjectInBounds below does the moving. A position that is not
            // finite cannot be clamped and was replaced by the centre of the field.
            ++moved;
        }
        if (!std::isfinite(angle)) angle = 0;
        object->setPosition({p.x, p.y, 0});
        // Without a back plane the field is empty, and clamping to it would pile up all the
        // objects on one point.
        if (!FieldBounds.empty()) fitObjectInBounds(*object);
        object->setRotation(angle);
        object->setLocalScale(uniform(ISPYSCALE));
    }
    if (leftOut > 0 || moved > 0)
        common::logf("IspyScript: %d saved objects left out (unknown, repeated or without a picture), %d moved "
                     "into the field",
                     leftOut, moved);
}

// --- icon bar ---------------------------------------------------------------------------------

void IspyScript::initSlots() {
    engine::GameObject* safeArea = world().find("Canvas/safe_area");
    if (!safeArea) safeArea = world().findRoot("Canvas");
    engine::GameObject* slots = safeArea ? world().instantiate(IspySlotsPref, safeArea) : nullptr;
    if (!slots) {
        common::logf("IspyScript: no icon bar (\"%s\" under \"Canvas/safe_area\"); the objects are shown without it",
                     IspySlotsPref.c_str());
        return;
    }
    // Stored before checkSlotIcons, since createSlotIcon finds the slots through it.
    IspySlots = slots;
    checkSlotIcons();
}

// Walks the entries from the topmost down and looks at no more than WANTEDWINDOW objects, so that
// the icons ask for things near the top of the pile. An object that already has an icon still uses
// up a place in that window but is not returned.
std::vector<std::string> IspyScript::getWantedIcons() const {
    std::set<std::string, std::less<>> shown;
    for (const IconSlot& s : IspyIcons)
        if (!s.Name.empty() && s.Icon) shown.insert(s.Name);
    std::vector<std::string> wanted;
    size_t taken = 0;
    for (auto it = Objects.rbegin(); it != Objects.rend() && taken < WANTEDWINDOW; ++it) {
        const engine::GameObject* o = it->First.get() ? it->First.get() : it->Second.get();
        if (!o) continue;
        ++taken;
        if (!shown.count(o->name())) wanted.push_back(o->name());
    }
    return wanted;
}

void IspyScript::checkSlotIcons() {
    std::vector<std::string> wanted = getWantedIcons();
    common::Random& random = common::Random::global();
    const int32_t n = static_cast<int32_t>(wanted.size());
    for (int32_t i = 0; i < n; ++i)
        std::swap(wanted[static_cast<size_t>(i)], wanted[static_cast<size_t>(random.range(0, n))]);
    for (const std::string& name : wanted) {
        // A failed createSlotIcon leaves its slot free, so the next name is tried in the same
        // slot. The loop ends when the slots are full or the names run out.
        const auto slot = std::find_if(IspyIcons.begin(), IspyIcons.end(),
                                       [](const IconSlot& s) { return s.Name.empty() && !s.Icon; });
        if (slot == IspyIcons.end()) break;
        createSlotIcon(static_cast<int32_t>(slot - IspyIcons.begin()), name);
    }
}

bool IspyScript::changeRandomIcon() {
    if (!isSingleMode(GameMode) || ObjectsCount() < 7) return false;
    // Taken while the old icon is still registered, so neither that icon nor one in another slot
    // can be chosen as the new one.
    const std::vector<std::string> wanted = getWantedIcons();
    if (wanted.empty()) return false;
    common::Random& random = common::Random::global();
    const int32_t slot = random.range(0, MAXICONS);
    const int32_t choice = random.range(0, static_cast<int32_t>(wanted.size()));
    // The fade keeps its own reference to the old image, so the slot's record can be replaced at
    // once.
    startSequence(iconDisappearCoroutine(IspyIcons[static_cast<size_t>(slot)].Icon, false));
    createSlotIcon(slot, wanted[static_cast<size_t>(choice)]);
    return true;
}

engine::Sequence IspyScript::changeIconCoroutine() {
    co_await engine::waitSeconds(CHANGEICONDURATION);
    if (changeRandomIcon()) {
        // Each round starts a fresh sequence and stores its handle, so restartIconChange stops the
        // one that is waiting now. After a round that changes nothing the handle is cleared and
        // the icon changes are over for this scene, as restartIconChange starts nothing when none
        // is running.
        ChangeIconCoroutine = startSequence(changeIconCoroutine());
    } else {
        ChangeIconCoroutine = {};
    }
}

// Gives the player a full period again after a hint, so that the icon of the hinted object is not
// swapped a moment later.
void IspyScript::restartIconChange() {
    if (!ChangeIconCoroutine.running()) return;
    stopSequence(ChangeIconCoroutine);
    ChangeIconCoroutine = startSequence(changeIconCoroutine());
}

// --- touches ----------------------------------------------------------------------------------

void IspyScript::onSingleTouchDown(engine::Vec2 p) {
    common::Log::line("HOG Touch Down");
    WorldPositionOnTouchDown = p;
    // Captures the topmost object under the finger, or nothing once the scene is over, which also
    // makes the following moves do nothing.
    CapturedObject = mFinished ? Captured{} : getTouched(p);
}

void IspyScript::onSingleTouchMove(engine::Vec2 p) {
    common::Log::line("HOG Touch Move");
    engine::GameObject* captured = CapturedObject.Object.get();
    if (!captured) return;
    if (!DragEnabled) {
        // Small movements on both axes leave the touch a tap. Once the threshold is passed,
        // DragEnabled stays set until the finger is lifted, even if it returns to where it
        // started.
        if (std::fabs(p.x - WorldPositionOnTouchDown.x) < DRAGTHRESHOLD &&
            std::fabs(p.y - WorldPositionOnTouchDown.y) < DRAGTHRESHOLD)
            return;
        DragEnabled = true;
        const engine::Vec3 at = captured->position();
        ObjectPositionOnBeginDrag = {at.x, at.y};
    }
    // Uses the whole way since the touch began rather than the step of this frame, so no error
    // adds up. An object at (2, 1) touched at (2.3, 1.2) goes to (3, 1) when the finger reaches
    // (3.3, 1.2). The field is not enforced until release.
    const engine::Vec2 to = p + ObjectPositionOnBeginDrag - WorldPositionOnTouchDown;
    captured->setPosition({to.x, to.y, 0});
}

bool IspyScript::onSingleTouchUp(engine::Vec2) {
    common::Log::line("HOG Touch Up");
    if (mFinished) {
        CapturedObject = {};
        DragEnabled = false;
        return false;
    }
    bool result = false;
    if (engine::GameObject* captured = CapturedObject.Object.get(); captured && DragEnabled) {
        fitObjectInBounds(*captured);
    } else {
        // Also reached when nothing was touched: a tap on an empty spot clears the selection.
        result = onClick();
    }
    CapturedObject = {};
    DragEnabled = false;
    if (result) {
        // Set before the fade begins, so touches during it cannot finish the scene twice. The
        // caller learns of the end through the result.
        mFinished = true;
        startSequence(disappearCoroutine());
    }
    return result;
}

// Limits the object's position, not its outline, so part of the picture may reach over the edge.
// The inner std::max covers a field with negative width or height, for which std::clamp would have
// its limits in the wrong order and undefined behaviour.
void IspyScript::fitObjectInBounds(engine::GameObject& object) const {
    engine::Vec3 p = object.position();
    p.x = std::clamp(p.x, FieldBounds.x, std::max(FieldBounds.x, FieldBounds.x + FieldBounds.width));
    p.y = std::clamp(p.y, FieldBounds.y, std::max(FieldBounds.y, FieldBounds.y + FieldBounds.height));
    object.setPosition(p);
}

// Found objects still exist while they fly away but have left Objects; this test keeps them from
// being touched again.
bool IspyScript::inPlay(const engine::GameObject* object) const {
    if (!object) return false;
    return std::any_of(Objects.begin(), Objects.end(),
                       [&](const Entry& e) { return e.First.get() == object || e.Second.get() == object; });
}

IspyScript::Captured IspyScript::getTouched(engine::Vec2 p) const {
    Captured best;
    int32_t bestOrder = 0;
    for (engine::Collider2D* c : engine::Collider2D::overlapPointAll(p)) {
        engine::GameObject& o = c->gameObject();
        if (!inPlay(&o)) continue;
        const auto it = ObjectSprites.find(o.name());
        engine::SpriteRenderer* sprite = it != ObjectSprites.end() ? it->second.get() : nullptr;
        // Sprites are looked up by name, so this makes sure that the one found really belongs to
        // the object under the finger.
        if (!sprite || &sprite->gameObject() != &o) continue;
        // The first hit is taken whatever its order, since an order may be negative and would lose
        // against the initial 0.
        if (!best.Object || sprite->sortingOrder > bestOrder) {
            best = {&o, sprite};
            bestOrder = sprite->sortingOrder;
        }
    }
    return best;
}

engine::SpriteRenderer* IspyScript::spriteOf(const engine::GameObject* object) const {
    return object ? object->getComponent<engine::SpriteRenderer>() : nullptr;
}

void IspyScript::setLook(const engine::GameObject* object, const engine::Color& color) const {
    if (auto* s = spriteOf(object)) s->color = color;
}

int32_t IspyScript::drawingOrderOf(const char* child) const {
    const engine::GameObject* o = gameObject().findChild(child);
    const auto* s = spriteOf(o);
    return s ? s->sortingOrder : 0;
}

// Moves the focus to the tapped object, then tests for a find: against the previously focused
// object in the pair modes, against the icons in the single ones. A tap on the focused object or
// beside everything removes the focus. Returns true when no entry is left.
bool IspyScript::onClick() {
    engine::GameObject* previous = FocusedObject.get();
    engine::GameObject* captured = CapturedObject.Object.get();
    const bool single = isSingleMode(GameMode);
    if (captured && captured != previous) {
        FocusedObject = captured;
        if (!single) {
            setLook(captured, SelectedColor);
            SelectionProgress = 0;
        }
    } else {
        FocusedObject = {};
    }
    engine::GameObject* focused = FocusedObject.get();
    // One above the frame, so that objects flying off pass in front of it.
    const int32_t flyingOrder = drawingOrderOf("frame") + 1;

    bool matched = false;
    if (!single && focused && previous) {
        bool a2 = false, b2 = false, identical = false;
        const std::string a = model::IspyData::parseObjectName(focused->name(), a2, identical);
        const std::string b = model::IspyData::parseObjectName(previous->name(), b2, identical);
        // Both rules need the same kind. PairsNormal wants different pictures, such as cup1 with
        // cup2; PairsIdentical wants the same picture, such as cup1 with cup1-.
        const bool pair = a == b && (GameMode == IspyMode::PairsNormal ? a2 != b2 : a2 == b2);
        if (pair) {
            startSequence(board::MahjongScript::flyApartCoroutine(focused, previous, flyingOrder));
            audio::SoundManager::playSound("hogdouble");
            const auto isOne = [&](const engine::ObjectRef& r) {
                const engine::GameObject* o = r.get();
                return o && (o == focused || o == previous);
            };
            if (GameMode == IspyMode::PairsNormal) {
                const auto it = std::find_if(Objects.begin(), Objects.end(),
                                             [&](const Entry& e) { return isOne(e.First) && isOne(e.Second); });
                if (it != Objects.end()) Objects.erase(it);
            } else {
                // The two objects are usually in different entries here. Taking cup1 and cup1-
                // away leaves both entries with their second sides, and they disappear once cup2
                // and cup2- are found. Going backwards keeps the indices still to be visited valid
                // after an erase.
                for (size_t i = Objects.size(); i-- > 0;) {
                    Entry& e = Objects[i];
                    if (isOne(e.First)) {
                        e.First = {};
                    } else if (isOne(e.Second)) {
                        e.Second = {};
                    }
                    if (!e.First.get() && !e.Second.get())
                        Objects.erase(Objects.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
            // Without this, update would go on setting the scale of an object that is flying away.
            FocusedObject = {};
            focused = nullptr;
            matched = true;
        }
    }
    if (single && focused) {
        const auto slot = std::find_if(IspyIcons.begin(), IspyIcons.end(),
                                       [&](const IconSlot& s) { return !s.Name.empty() && s.Name == focused->name(); });
        if (slot != IspyIcons.end()) {
            startSequence(board::MahjongScript::flyApartCoroutine(focused, {}, flyingOrder));
            audio::SoundManager::playSound("hogdouble");
            const auto it = std::find_if(Objects.begin(), Objects.end(), [&](const Entry& e) {
                return e.First.get() == focused || e.Second.get() == focused;
            });
            if (it != Objects.end()) Objects.erase(it);
            // The image is copied out and the slot emptied before checkSlotIcons, which fills only
            // empty slots. The object has already left Objects, so it cannot be asked for again.
            const engine::Ref<engine::Image> icon = slot->Icon;
            *slot = {};
            checkSlotIcons();
            startSequence(iconDisappearCoroutine(icon, true));
            matched = true;
        }
    }
    if (!single && !matched && previous && previous != focused) {
        // Restores the colour and also the scale, which update kept changing while the object had
        // the focus.
        setLook(previous, UnselectedColor);
        previous->setLocalScale(uniform(ISPYSCALE));
    }
    const int32_t n = ObjectsCount();
    // Saves at certain counts only instead of after each find. ObjectsCount counts entries, and in
    // PairsIdentical one find may remove none or two of them. Zero is left out, as there is
    // nothing to put into a snapshot then.
    if (matched && n != 0 && n % SAVESTEPS == 6) saveGame();
    if (FocusedObject.get()) audio::SoundManager::playSound("hogclick");
    return n == 0;
}

// --- hint, skip, snapshot ---------------------------------------------------------------------

void IspyScript::hint() {
    if (mFinished) return;
    if (GameMode == IspyMode::PairsNormal) {
        // Searches from the topmost entry down for one with both sides present, which in this mode
        // is a pair.
        for (auto it = Objects.rbegin(); it != Objects.rend(); ++it) {
            if (it->First.get() && it->Second.get()) {
                startSequence(beatCoroutine(it->First, 0.5f, 0.5f));
                startSequence(beatCoroutine(it->Second, 0.5f, 0.5f));
                return;
            }
        }
        audio::SoundManager::playSound("hoghint");
        return;
    }
    if (GameMode == IspyMode::PairsIdentical) {
        for (size_t i = Objects.size(); i-- > 0;) {
            // Partners have the same picture and so sit on the same side of two entries; each side
            // is compared only with that side of the entries below. Comparing the kinds is then
            // enough.
            for (const bool firstSide : {true, false}) {
                const engine::GameObject* o = (firstSide ? Objects[i].First : Objects[i].Second).get();
                if (!o) continue;
                bool s = false, identical = false;
                const std::string base = model::IspyData::parseObjectName(o->name(), s, identical);
                for (size_t j = i; j-- > 0;) {
                    const engine::ObjectRef& other = firstSide ? Objects[j].First : Objects[j].Second;
                    const engine::GameObject* p = other.get();
                    if (!p) continue;
                    bool s2 = false, identical2 = false;
                    if (model::IspyData::parseObjectName(p->name(), s2, identical2) != base) continue;
                    startSequence(beatCoroutine(firstSide ? Objects[i].First : Objects[i].Second, 0.5f, 0.5f));
                    startSequence(beatCoroutine(other, 0.5f, 0.5f));
                    return;
                }
            }
        }
        audio::SoundManager::playSound("hoghint");
        return;
    }
    // Only an object whose icon is in the bar can be found now, so the hint goes to the topmost of
    // those.
    for (auto it = Objects.rbegin(); it != Objects.rend(); ++it) {
        const engine::ObjectRef& r = it->First.get() ? it->First : it->Second;
        const engine::GameObject* o = r.get();
        if (!o) continue;
        const bool shown = std::any_of(IspyIcons.begin(), IspyIcons.end(),
                                       [&](const IconSlot& s) { return !s.Name.empty() && s.Name == o->name(); });
        if (shown) {
            startSequence(beatCoroutine(r, 0.5f, 0.5f));
            break;
        }
    }
    restartIconChange();
    audio::SoundManager::playSound("hoghint");
}

// Ends the scene without the player finding the rest. The flights get their own references, so
// Objects can be cleared at once, and setting mFinished leads to the same fade-out as the last
// find.
void IspyScript::explodeAll() {
    if (mFinished) return;
    const int32_t flyingOrder = drawingOrderOf("frame") + 1;
    for (const Entry& e : Objects)
        for (const engine::ObjectRef& r : {e.First, e.Second})
            if (r.get()) startSequence(board::MahjongScript::flyApartCoroutine(r, {}, flyingOrder));
    Objects.clear();
    FocusedObject = {};
    CapturedObject = {};
    mFinished = true;
    startSequence(disappearCoroutine());
}

// Writes the entries in order and the first side before the second, because initObjects rebuilds
// both the pairs and the drawing order from that sequence. Objects already found are no longer in
// Objects and are left out. Nothing is returned for an empty scene.
std::optional<model::IspyData> IspyScript::makeIspyData() const {
    if (Objects.empty()) return std::nullopt;
    model::IspyData data;
    data.GameMode = GameMode;
    for (const Entry& e : Objects) {
        for (const engine::ObjectRef& r : {e.First, e.Second}) {
            const engine::GameObject* o = r.get();
            if (!o) continue;
            const engine::Vec3 p = o->position();
            data.Objects.push_back({o->name(), {p.x, p.y}, wrapDegrees(o->rotation())});
        }
    }
    return data;
}

bool IspyScript::IsCaptured() const { return CapturedObject.Object.get() != nullptr; }

int32_t IspyScript::ObjectsCount() const { return static_cast<int32_t>(Objects.size()); }

std::vector<engine::ObjectRef> IspyScript::findableObjects() const {
    std::vector<engine::ObjectRef> found;
    if (mFinished) return found;
    if (isSingleMode(GameMode)) {
        for (const Entry& e : Objects) {
            const engine::ObjectRef& r = e.First.get() ? e.First : e.Second;
            const engine::GameObject* o = r.get();
            if (o && std::any_of(IspyIcons.begin(), IspyIcons.end(),
                                 [&](const IconSlot& s) { return !s.Name.empty() && s.Name == o->name(); }))
                found.push_back(r);
        }
        return found;
    }
    // Pair modes: every object with a partner still on the field, the partner next.
    std::vector<engine::ObjectRef> all;
    for (const Entry& e : Objects)
        for (const engine::ObjectRef& r : {e.First, e.Second})
            if (r.get()) all.push_back(r);
    // Marks objects already given a partner, so each appears in at most one pair. The test below
    // follows the same rule as onClick; an object without a partner is not returned.
    std::vector<bool> used(all.size(), false);
    for (size_t i = 0; i < all.size(); ++i) {
        if (used[i]) continue;
        bool s1 = false, id1 = false;
        const std::string a = model::IspyData::parseObjectName(all[i]->name(), s1, id1);
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (used[j]) continue;
            bool s2 = false, id2 = false;
            const std::string b = model::IspyData::parseObjectName(all[j]->name(), s2, id2);
            if (a != b || (GameMode == IspyMode::PairsNormal ? s1 == s2 : s1 != s2)) continue;
            used[i] = used[j] = true;
            found.push_back(all[i]);
            found.push_back(all[j]);
            break;
        }
    }
    return found;
}

// Finds a point at which a tap would hit this object and not one lying over it, and which the
// optional accept also approves. Nothing is returned if the object has no sprite or no tested
// point passes.
std::optional<engine::Vec2> IspyScript::tapPointOf(const engine::GameObject& object,
                                                   const std::function<bool(engine::Vec2)>& accept) const {
    const engine::SpriteRenderer* sprite = spriteOf(&object);
    if (!sprite) return std::nullopt;
    const engine::Rect b = sprite->worldBounds();
    const auto good = [&](engine::Vec2 p) { return getTouched(p).Object.get() == &object && (!accept || accept(p)); };
    // The centre first, then a finer and finer grid over the object's box.
    const engine::Vec2 centre{b.x + b.width / 2, b.y + b.height / 2};
    if (good(centre)) return centre;
    // Only inner grid points are tried, as the box's edge rarely belongs to the picture: 3 * 3,
    // then 7 * 7, then 15 * 15 points. An object of which only a sliver shows may still be missed.
    for (int steps = 4; steps <= 16; steps *= 2) {
        for (int i = 1; i < steps; ++i) {
            for (int j = 1; j < steps; ++j) {
                const engine::Vec2 p{b.x + b.width * static_cast<float>(j) / static_cast<float>(steps),
                                     b.y + b.height * static_cast<float>(i) / static_cast<float>(steps)};
                if (good(p)) return p;
            }
        }
    }
    return std::nullopt;
}

// --- presentation -----------------------------------------------------------------------------

engine::SpriteRenderer* IspyScript::initBackPlane() {
    engine::GameObject* planeObject = gameObject().findChild("plane");
    engine::SpriteRenderer* plane = spriteOf(planeObject);
    if (!plane) {
        common::Log::line("IspyScript: the scene has no \"plane\" sprite; the field stays empty");
        return nullptr;
    }
    // Measured before the sprite is replaced by the board's picture, so the field keeps the size
    // that the plane has in the scene.
    const engine::Vec2 P = renderedSize(*plane);
    const core::GameScript* g = GameScript.get();
    const model::Layout* layout = g ? g->Level.currentLayout() : nullptr;
    if (!layout || layout->Ispy.empty()) return nullptr;

    const board::MahjongScript* board = MahjongScript.get();
    if (const engine::SpriteRenderer* back = board ? board->BackPlaneSprite.get() : nullptr;
        back && !back->sprite.empty())
        plane->sprite = back->sprite;

    const engine::Vec3 s = gameObject().localScale();
    const float W = P.x / s.x;
    const float H = P.y / s.y;
    // Centred on the origin with a margin of 0.4 on each side: a plane of 20 by 11 gives x from
    // -9.6 to 9.6 and y from -5.1 to 5.1.
    FieldBounds = {-W / 2 + 0.4f, -H / 2 + 0.4f, W - 0.8f, H - 0.8f};

    // The ring reaches out to the finished picture; without one, to the frame's edge.
    const engine::SpriteRenderer* outer = board ? board->PrettyPlaneSprite.get() : nullptr;
    if (!outer || outer->sprite.empty()) outer = spriteOf(gameObject().findChild("frame"));
    const engine::Vec2 Q = outer ? renderedSize(*outer) : engine::Vec2{W, H};
    const float E = Q.x / s.x / s.x;
    const float F = Q.y / s.y / s.y;

    engine::GameObject* outmesh = gameObject().findChild("outmesh");
    if (!outmesh) return plane;
    auto* mesh = outmesh->getComponent<engine::MeshRenderer>();
    if (!mesh) mesh = &outmesh->addComponent<engine::MeshRenderer>();
    // Two rectangles around one centre: vertices 0, 1, 6 and 7 are the outer corners, 2 to 5 the
    // inner ones. The triangles below join them into four strips and leave the middle open, where
    // the plane shows. Changing the order of the vertices means changing the texture coordinates
    // and the triangles too.
    mesh->vertices = {{-E / 2, F / 2, 0},  {E / 2, F / 2, 0},  {-W / 2, H / 2, 0},  {W / 2, H / 2, 0},
                      {-W / 2, -H / 2, 0}, {W / 2, -H / 2, 0}, {-E / 2, -F / 2, 0}, {E / 2, -F / 2, 0}};
    // The picture is stretched over the outer rectangle, and the inner corners take the matching
    // part of it. With W = 18 and E = 24, du is 0.375, so the opening runs from 0.125 to 0.875
    // across the picture.
    const float du = W / (2 * E);
    const float dv = H / (2 * F);
    mesh->uv = {
        {0, 1}, {1, 1}, {0.5f - du, 0.5f + dv}, {0.5f + du, 0.5f + dv}, {0.5f - du, 0.5f - dv}, {0.5f + du, 0.5f - dv},
        {0, 0}, {1, 0}};
    mesh->triangles = {0, 1, 2, 2, 1, 3, 6, 0, 2, 2, 4, 6, 3, 1, 5, 1, 7, 5, 4, 5, 7, 7, 6, 4};
    mesh->material = engine::Material::load(OutMaterial);
    const std::string done = "gfx/back/" + (g ? g->Level.BackGround : std::string()) + "done";
    const engine::Vec2 doneSize = engine::Sprite::pictureSize(done);
    // A picture without a size is taken as absent, and a fixed background stands in for it.
    mesh->texture = doneSize.x > 0 && doneSize.y > 0 ? done : "gfx/back/01";
    mesh->sortingOrder = drawingOrderOf("frame") - 1;
    return plane;
}

// Registers the icon only at the very end, so a failure on the way leaves the slot's record
// untouched. The index counts from 0, while the scene's slot names count from 1.
void IspyScript::createSlotIcon(int32_t index, const std::string& name) {
    if (index < 0 || index >= MAXICONS) return;
    const engine::Sprite picture = engine::Sprite::load("gfx/object/" + name);
    if (picture.empty()) return;
    engine::GameObject* bar = IspySlots.get();
    engine::GameObject* spot = bar ? bar->find("slot" + std::to_string(index + 1) + "/spot") : nullptr;
    engine::GameObject* iconObject =
        spot ? world().instantiate(IspyIconPref, spot, engine::Placement::KeepLocal) : nullptr;
    auto* icon = iconObject ? iconObject->getComponent<engine::Image>() : nullptr;
    if (!icon) {
        if (iconObject) world().destroy(*iconObject);
        return;
    }
    icon->color = GameMode == IspyMode::SingleSilhouette ? engine::Color{0, 0, 0, 0.5f} : engine::Color{1, 1, 1, 1};
    icon->setPicture(picture.picture);
    if (auto* rt = icon->rectTransform()) {
        const engine::Vec2 size = picture.boundsSize();
        // Halfway between a square and the picture's real proportions. A picture twice as wide as
        // high gives r = 1.5, and the height is divided by 1.5; one half as wide as high gives
        // 0.75, and the width is multiplied by it. The icon therefore never outgrows its template.
        const float r = size.y > 0 ? (size.x / size.y + 1) / 2 : 1;
        if (r > 1) {
            rt->setHeight(rt->size().y / r);
        } else {
            rt->setWidth(r * rt->size().x);
        }
    }
    IspyIcons[static_cast<size_t>(index)] = {name, icon};
}

std::vector<engine::Ref<engine::ParticleSystem>> IspyScript::highlightObject(engine::GameObject& object) {
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    auto* shape = object.getComponent<engine::Collider2D>();
    if (!shape) return effects;
    const engine::Vec3 at = object.position();
    // Lies above the objects as long as fewer than 800 have been given an order after the plane.
    const int32_t order = drawingOrderOf("plane") + 800;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) {
            // Tests a grid with steps of 0.5 from 10 below to 9.5 above the object's position on
            // both axes. Each point inside the outline gets its own effect, so bigger objects
            // sparkle more.
            const engine::Vec2 p{at.x - 10 + 0.5f * static_cast<float>(j), at.y - 10 + 0.5f * static_cast<float>(i)};
            if (!shape->overlapPoint(p)) continue;
            engine::GameObject* fx = world().instantiate(HintParticlesPref);
            auto* ps = fx ? fx->getComponent<engine::ParticleSystem>() : nullptr;
            if (!ps) {
                if (fx) world().destroy(*fx);
                return effects;
            }
            fx->setPosition({p.x, p.y, 0});
            // Keeps the effect's place in the world and makes it follow the object if that is
            // dragged or scaled.
            fx->setParent(&object, true);
            ps->play();
            ps->sortingOrder = order;
            effects.push_back(ps);
        }
    }
    return effects;
}

engine::Sequence IspyScript::appearCoroutine(engine::Ref<engine::SpriteRenderer> planeSprite,
                                             engine::Ref<engine::SpriteRenderer> frameSprite) {
    std::vector<std::pair<engine::Ref<engine::Image>, engine::Ref<engine::Image>>> slots;
    if (engine::GameObject* bar = IspySlots.get()) {
        for (int32_t k = 1; k <= MAXICONS; ++k) {
            engine::GameObject* slot = bar->findChild("slot" + std::to_string(k));
            slots.emplace_back(slot ? slot->getComponent<engine::Image>() : nullptr,
                               IspyIcons[static_cast<size_t>(k - 1)].Icon);
        }
        // Everything is hidden before the first wait, so the finished scene does not flash up
        // ahead of the fade.
        for (auto& [slot, icon] : slots) {
            setImageAlpha(slot.get(), 0);
            setImageAlpha(icon.get(), 0);
        }
    }
    const float iconAlpha = GameMode == IspyMode::SingleSilhouette ? 0.5f : 1.0f;
    for (auto& [name, sprite] : ObjectSprites) {
        if (auto* s = sprite.get()) {
            s->setEnabled(true);
            setSpriteAlpha(s, 0.01f);
        }
    }
    for (auto* s : {planeSprite.get(), frameSprite.get()})
        if (s) s->color = {1, 1, 1, 0};
    co_await engine::waitSeconds(0.1f);

    float progress = 0;
    for (;;) {
        // Takes about one second. The limit makes the last step land exactly on 1, and the end is
        // tested only after that step has been shown for a frame.
        progress = std::min(1.0f, progress + time().deltaTime());
        for (auto* s : {planeSprite.get(), frameSprite.get()})
            if (s) s->color = {1, 1, 1, progress};
        for (auto& [slot, icon] : slots) {
            setImageAlpha(slot.get(), progress);
            setImageAlpha(icon.get(), progress * iconAlpha);
        }
        for (auto& [name, sprite] : ObjectSprites) setSpriteAlpha(sprite.get(), progress * UnselectedColor.a);
        co_await engine::nextFrame();
        if (progress >= 1) break;
    }
}

engine::Sequence IspyScript::disappearCoroutine() {
    // A scene over before it had faded in fades out from where it got to.
    if (mAppear.running()) stopSequence(mAppear);
    if (engine::GameObject* outmesh = gameObject().findChild("outmesh")) world().destroy(*outmesh);
    engine::Ref<engine::SpriteRenderer> plane = spriteOf(gameObject().findChild("plane"));
    engine::Ref<engine::SpriteRenderer> frame = spriteOf(gameObject().findChild("frame"));
    std::vector<std::pair<engine::Ref<engine::Image>, engine::Ref<engine::Image>>> slots;
    if (engine::GameObject* bar = IspySlots.get()) {
        for (int32_t k = 1; k <= MAXICONS; ++k) {
            engine::GameObject* slot = bar->findChild("slot" + std::to_string(k));
            slots.emplace_back(slot ? slot->getComponent<engine::Image>() : nullptr,
                               IspyIcons[static_cast<size_t>(k - 1)].Icon);
        }
    }
    const float iconAlpha = GameMode == IspyMode::SingleSilhouette ? 0.5f : 1.0f;
    float progress = 0;
    for (;;) {
        progress = std::min(1.0f, progress + time().deltaTime());
        // Only the plane, the frame and the bar are faded; the objects have already been sent
        // flying by onClick or explodeAll.
        const float b = 1 - progress;
        setSpriteAlpha(plane.get(), b);
        setSpriteAlpha(frame.get(), b);
        for (auto& [slot, icon] : slots) {
            setImageAlpha(slot.get(), b);
            setImageAlpha(icon.get(), b * iconAlpha);
        }
        co_await engine::nextFrame();
        if (progress >= 1) break;
    }
    if (engine::GameObject* bar = IspySlots.get()) world().destroy(*bar);
    // Cleared so that nothing reaches for the bar later; onDestroy then has nothing to remove.
    IspySlots = {};
}

engine::Sequence IspyScript::iconDisappearCoroutine(engine::Ref<engine::Image> icon, bool scaleOut) {
    engine::Image* i = icon.get();
    if (!i) co_return;
    i->gameObject().setAsLastSibling();
    // The fade starts from the icon's own alpha, so a silhouette goes from 0.5 to 0 and does not
    // brighten first. It takes about 0.9 seconds, and with scaleOut the icon grows to twice its
    // size.
    const float o = i->color.a;
    float progress = 0;
    for (;;) {
        progress = std::min(1.0f, progress + 1.1f * time().deltaTime());
        // Looked up again each frame, since the bar may be destroyed in the meantime.
        if (engine::Image* img = icon.get()) {
            img->setAlpha((1 - progress) * o);
            if (scaleOut) img->gameObject().setLocalScale(uniform(1 + progress));
        }
        co_await engine::nextFrame();
        if (progress >= 1) break;
    }
}

engine::Sequence IspyScript::beatCoroutine(engine::ObjectRef object, float speed, float scaleinc) {
    engine::GameObject* o = object.get();
    if (!o) co_return;
    // Remembered once, so that each step starts from the original size and not from an already
    // enlarged one.
    const engine::Vec3 S = o->localScale();
    std::vector<engine::Ref<engine::ParticleSystem>> sparkles = highlightObject(*o);
    co_await engine::waitSeconds(1);
    float progress = 0;
    for (;;) {
        progress = std::min(1.0f, progress + speed * time().deltaTime());
        // Half a sine wave, so the object ends at the size it began with. With the hint's speed
        // and scaleinc of 0.5 the beat lasts 2 seconds and adds 0.5 at its middle.
        const float add = std::sin(PI * progress) * scaleinc;
        if (engine::GameObject* g = object.get()) g->setLocalScale({S.x + add, S.y + add, S.z + add});
        co_await engine::nextFrame();
        if (progress >= 1) break;
    }
    for (const auto& fx : sparkles) {
        if (engine::ParticleSystem* ps = fx.get()) {
            ps->stop();
            // The delay gives particles already in the air a second to fade out after the effect
            // has stopped.
            world().destroy(ps->gameObject(), 1.0f);
        }
    }
}

void IspyScript::onDestroy() {
    // The bar lives on the canvas, not under the scene: a scene replaced before it faded out
    // takes its bar with it.
    if (engine::GameObject* bar = IspySlots.get()) world().destroy(*bar);
}

void IspyScript::update() {
    if (isSingleMode(GameMode)) return;
    engine::GameObject* focused = FocusedObject.get();
    if (!focused) return;
    SelectionProgress += 2 * time().deltaTime();
    // Keeps only the fraction, so the value stays below 1 and loses no precision during a long
    // selection. The pulse runs twice a second.
    SelectionProgress -= std::floor(SelectionProgress);
    // Swings between 1.2 and 1.25. This replaces the object's scale outright, which is why onClick
    // sets ISPYSCALE again when the focus leaves it.
    focused->setLocalScale(uniform(1.2f + 0.025f * (1 + std::sin(2 * PI * SelectionProgress))));
}

} // namespace ispy
