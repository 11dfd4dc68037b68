#pragma once
// The hidden-object step of a level, on the object the board makes from "prefabs/scene/ispy_pref":
// objects lie scattered over the level's finished picture and the player finds them or joins
// them into pairs. The board sets GameMode before it starts, forwards touches and the hint
// button, saves it through makeIspyData and ends the step when onSingleTouchUp answers true.
//
// Four rule sets: the single modes show six wanted objects in an icon bar (in colour, or as
// silhouettes) and a tap on one of them finds it; the pair modes have no bar, and two taps join
// picture 1 and picture 2 of one kind of object (PairsNormal) or two copies of the same picture
// (PairsIdentical). Any object can be dragged aside to uncover the ones below it.
//
// Objects are named base name + "1" or "2" (which of the two pictures of that kind it shows),
// with "-" appended for the second copy of a picture in PairsIdentical; the picture is
// "gfx/object/" + base name + digit.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/SequenceHandle.h"
#include "game/model/IspyData.h"
#include "game/model/Layout.h"

namespace engine {
class SpriteRenderer;
class Image;
class ParticleSystem;
} // namespace engine
namespace core {
class GameScript;
}
namespace board {
class MahjongScript;
}

namespace ispy {

class IspyScript : public engine::Component {
public:
    using IspyMode = model::Layout::IspyMode;

    static constexpr float ISPYSCALE = 1.2f;
    static constexpr int32_t MAXICONS = 6;
    // A find or pair that leaves 6 more than a multiple of this many entries saves the game.
    static constexpr int32_t SAVESTEPS = 12;
    // Hard single modes swap one icon of the bar this often (seconds).
    static constexpr float CHANGEICONDURATION = 10.0f;
    // A touch that moves this far (world units) along either axis drags instead of tapping.
    static constexpr float DRAGTHRESHOLD = 0.1f;
    // New icons are drawn from this many entries at the end of the list.
    static constexpr size_t WANTEDWINDOW = 12;

    // The seventy kinds of object, each with the pictures base name + "1" and + "2".
    static constexpr std::array<const char*, 70> ObjNames{
        "accordion",  "apple",    "archive", "bag",       "ball",       "banjo",    "baseball",  "bear",
        "birthday",   "biscuit",  "bow",     "bowling",   "camera",     "car",      "case",      "chess",
        "clarinet",   "cocktail", "coffee",  "coffeepot", "cord",       "cpu",      "crown",     "darts",
        "dino",       "disk",     "drum",    "emoji",     "flower",     "gift",     "glasses",   "haircurler",
        "hamburguer", "hammer",   "hat",     "headphone", "horn",       "hotdog",   "icecream",  "iceskate",
        "inbox",      "keyboard", "lamp",    "laptop",    "legendscar", "lipstick", "mask",      "monitor",
        "mouse",      "piano",    "picture", "pingpong",  "pizza",      "printer",  "projector", "pumpkin",
        "racquet",    "shears",   "shell",   "shoe",      "smartphone", "speakers", "sportboot", "tinybag",
        "toaster",    "toys",     "watch",   "whistle",   "wrench",     "yatch"};

    // Set from the current layout each time a scene starts: every object's look in single
    // modes and the selected look in pair modes, and the look of the others in pair modes.
    inline static engine::Color SelectedColor{1, 1, 1, 1};
    inline static engine::Color UnselectedColor{0.8f, 0.8f, 0.8f, 1};

    // One entry of the list: both objects of a pair, or one object alone; either may be empty.
    struct Entry {
        engine::ObjectRef First;
        engine::ObjectRef Second;
    };
    struct Captured {
        engine::ObjectRef Object;
        engine::Ref<engine::SpriteRenderer> Sprite;
    };
    struct IconSlot {
        std::string Name; // "" when the slot is empty
        engine::Ref<engine::Image> Icon;
    };

    IspyMode GameMode = IspyMode::SingleNormal;

    engine::Ref<board::MahjongScript> MahjongScript;
    engine::Ref<core::GameScript> GameScript;

    std::vector<Entry> Objects;
    std::map<std::string, engine::Ref<engine::SpriteRenderer>, std::less<>> ObjectSprites;
    engine::ObjectRef FocusedObject;
    float SelectionProgress = 0;
    engine::Rect FieldBounds;
    Captured CapturedObject;
    engine::Vec2 WorldPositionOnTouchDown;
    engine::Vec2 ObjectPositionOnBeginDrag;
    bool DragEnabled = false;
    std::array<IconSlot, MAXICONS> IspyIcons;
    engine::ObjectRef IspySlots;
    std::string IspyObjPref = "prefabs/scene/ispy_obj_pref";
    std::string IspySlotsPref = "prefabs/ui/ispy_slots_pref";
    std::string IspyIconPref = "prefabs/ui/ispy_icon_pref";
    std::string HintParticlesPref = "prefabs/scene/hint_ispy_particles_pref";
    std::string OutMaterial = "material/ispy_out";
    engine::SequenceHandle ChangeIconCoroutine;

    static void describe(engine::ComponentFields<IspyScript>& f);

    static bool isSingleMode(IspyMode mode) {
        return mode == IspyMode::SingleNormal || mode == IspyMode::SingleSilhouette;
    }

    // --- what the board calls -------------------------------------------------------------
    void onSingleTouchDown(engine::Vec2 worldPosition);
    void onSingleTouchMove(engine::Vec2 worldPosition);
    // True when the tap removed the last entry: the scene is complete.
    bool onSingleTouchUp(engine::Vec2 worldPosition);
    void hint();
    // The skip: every remaining object flies off and the scene disappears.
    void explodeAll();
    // The remaining objects for the saved game; none when nothing is left.
    std::optional<model::IspyData> makeIspyData() const;
    bool IsCaptured() const;
    int32_t ObjectsCount() const;

    // --- rules ------------------------------------------------------------------------------
    // The first count names of ObjNames after a shuffle (all of them when count >= 70).
    static std::vector<std::string> makeRandomObjectList(int32_t count);
    // A new scene of mode: names, pictures, places inside FieldBounds and turns.
    model::IspyData initRandomData(IspyMode mode) const;
    // Makes the objects of data (those whose picture exists) and lays out the entry list.
    void initObjects(const model::IspyData& data);
    void initSlots();
    std::vector<std::string> getWantedIcons() const;
    void checkSlotIcons();
    bool changeRandomIcon();
    void fitObjectInBounds(engine::GameObject& object) const;
    // The topmost object still in play under the point.
    Captured getTouched(engine::Vec2 worldPosition) const;
    // The decision of one tap on the captured object (or on nothing).
    bool onClick();
    // What a player can find now: single modes, the objects whose icon is in the bar; pair
    // modes, both objects of every pair still on the field.
    std::vector<engine::ObjectRef> findableObjects() const;
    // A point on the object where it is the topmost object in play, if any; accept may rule
    // out points (those under the interface, say).
    std::optional<engine::Vec2> tapPointOf(const engine::GameObject& object,
                                           const std::function<bool(engine::Vec2)>& accept = {}) const;

    // --- presentation -----------------------------------------------------------------------
    engine::SpriteRenderer* initBackPlane();
    void createSlotIcon(int32_t index, const std::string& name);
    std::vector<engine::Ref<engine::ParticleSystem>> highlightObject(engine::GameObject& object);
    engine::Sequence appearCoroutine(engine::Ref<engine::SpriteRenderer> planeSprite,
                                     engine::Ref<engine::SpriteRenderer> frameSprite);
    engine::Sequence disappearCoroutine();
    engine::Sequence iconDisappearCoroutine(engine::Ref<engine::Image> icon, bool scaleOut);
    engine::Sequence beatCoroutine(engine::ObjectRef object, float speed, float scaleinc);
    engine::Sequence changeIconCoroutine();

    // Set once the last entry is gone or the scene was skipped: touches and hints end there.
    bool Finished() const { return mFinished; }

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void initGameplay();
    void saveGame();
    int32_t drawingOrderOf(const char* child) const;
    engine::SpriteRenderer* spriteOf(const engine::GameObject* object) const;
    bool inPlay(const engine::GameObject* object) const;
    void setLook(const engine::GameObject* object, const engine::Color& color) const;
    void restartIconChange();

    bool mFinished = false;
    engine::SequenceHandle mAppear;
};

} // namespace ispy
