/*
 * Runs the hidden-object script headless through the fixture and checks entries, touch handling,
 * finds, hints, saving and fades. A test either launches a new random scene or restores a list of
 * objects at known places, then drives the script by direct calls and lets frames pass where time
 * matters. The game root's IspyData decides which of the two a launch gives, so it has to be
 * cleared or filled before launching. Launching also replaces the fixture's script pointer, so
 * pointers into the previous scene must not be used afterwards. The last test goes the long way
 * instead, through screen touches, the router and a saved game.
 */
#include <cmath>
#include <map>
#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/present/MeshRenderer.h"
#include "engine/present/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ispy/IspyFixture.h"

namespace ispytest {
namespace {

using ObjectData = model::IspyData::ObjectData;

// Objects three units apart along the field, unturned, so each one is alone under its middle.
std::vector<ObjectData> spread(const std::vector<std::string>& names) {
    // The grid has five columns, at x -6, -3, 0, 3 and 6, and fills from the bottom row up. Index
    // 7 gives column 7 % 5 = 2 and row 7 / 5 = 1, which is the point (0, 0). The list keeps the
    // order of the names, and that order matters to the tests: it decides the order of the entries
    // and which of them a hint picks.
    std::vector<ObjectData> out;
    for (size_t i = 0; i < names.size(); ++i) {
        const float x = -6.0f + 3.0f * static_cast<float>(i % 5);
        const float y = -3.0f + 3.0f * static_cast<float>(i / 5);
        out.push_back({names[i], {x, y}, 0});
    }
    return out;
}

// Launches each mode once and checks the 50 entries, then the objects as they would be saved, then
// the icon bar. Nothing here depends on which objects were drawn, only on how they are named and
// grouped.
TEST_F(IspyTest, NewScenesOfEachModeHaveTheirEntriesNamesAndLooks) {
    struct Case {
        Mode mode;
        size_t objectsPerEntry;
        std::vector<std::string> marks; // the name endings of one entry, in order
    };
    const std::vector<Case> cases = {
        {Mode::SingleNormal, 1, {}},
        {Mode::SingleSilhouette, 1, {}},
        {Mode::PairsNormal, 2, {"1", "2"}},
        {Mode::PairsIdentical, 2, {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(model::Layout::mode2str(c.mode));
        // Launching restores whatever scene the game root holds, so it is cleared to get a newly
        // drawn one for each mode.
        game->IspyData.reset();
        launch(c.mode);
        ASSERT_EQ(ispy->ObjectsCount(), 50);
        const engine::Rect field = ispy->FieldBounds;
        ASSERT_FALSE(field.empty());
        // Counts the entries for each object name with its picture digit, and any copy mark, cut
        // off.
        std::map<std::string, int> bases;
        std::set<std::string> pictures;
        for (size_t i = 0; i < ispy->Objects.size(); ++i) {
            const auto n = names(ispy->Objects[i]);
            if (c.objectsPerEntry == 1) {
                // A single-mode entry fills exactly one of its two sides, so the name is taken
                // from whichever side is not empty.
                const std::string& name = n[0].empty() ? n[1] : n[0];
                EXPECT_TRUE(n[0].empty() != n[1].empty());
                EXPECT_EQ(n[0].empty(), name.back() == '2') << name; // a picture 2 sits on the second side
                // "apple2" counts under "apple", and its last character goes into the set of
                // pictures seen.
                bases[name.substr(0, name.size() - 1)]++;
                pictures.insert(name.substr(name.size() - 1));
            } else {
                // With identical pairs the entries come in twos: an even index holds "apple1" and
                // "apple2", the odd one after it holds the copies "apple1-" and "apple2-".
                const std::string copy = c.mode == Mode::PairsIdentical && i % 2 == 1 ? "-" : "";
                // Cuts the picture digit and the copy mark, if there is one: "apple1-" has 7
                // characters, less 1 and less 1 leaves the 5 of "apple".
                const std::string base = n[0].substr(0, n[0].size() - 1 - copy.size());
                EXPECT_EQ(n[0], base + "1" + copy);
                EXPECT_EQ(n[1], base + "2" + copy);
                bases[base]++;
            }
        }
        // Identical pairs use each base for two entries, so 50 entries come from 25 bases; in the
        // other modes all 50 bases differ.
        const size_t perBase = c.mode == Mode::PairsIdentical ? 2 : 1;
        EXPECT_EQ(bases.size(), 50 / perBase);
        for (const auto& [base, count] : bases) EXPECT_EQ(static_cast<size_t>(count), perBase) << base;
        if (c.objectsPerEntry == 1) {
            EXPECT_EQ(pictures, (std::set<std::string>{"1", "2"}));
        }

        const auto data = ispy->makeIspyData();
        ASSERT_TRUE(data);
        // Saved data lists objects, not entries: 50 in the single modes and 100 in the pair modes.
        EXPECT_EQ(data->Objects.size(), 50 * c.objectsPerEntry);
        for (const ObjectData& o : data->Objects) {
            EXPECT_TRUE(field.contains({o.Position.x, o.Position.y})) << o.Name;
            // Brings angles above 180 down to their negative equal, so that 330 is judged as -30
            // and a turn to either side passes the same limit.
            const float turn = o.Rotation > 180 ? o.Rotation - 360 : o.Rotation;
            EXPECT_LE(std::fabs(turn), 60.0f) << o.Name;
            const auto* s = spriteOf(o.Name);
            ASSERT_NE(s, nullptr);
            // The name is cut after its last 1 or 2, so the copy "apple2-" must show the same
            // picture as "apple2".
            EXPECT_EQ(s->sprite.picture, "gfx/object/" + o.Name.substr(0, o.Name.find_last_of("12") + 1));
            EXPECT_FLOAT_EQ(object(o.Name)->localScale().x, 1.2f);
            const bool single = ispy::IspyScript::isSingleMode(c.mode);
            // Only red is compared, which leaves alpha out of it: the scene is just one frame into
            // its fade-in here.
            EXPECT_EQ(s->color.r, (single ? ispy->SelectedColor : ispy->UnselectedColor).r);
        }
        // Single modes show six wanted objects from the last twelve entries; pair modes no bar.
        if (ispy::IspyScript::isSingleMode(c.mode)) {
            ASSERT_TRUE(ispy->IspySlots);
            std::set<std::string> lastTwelve;
            // Entries 38 to 49 are the last twelve of the 50, the pool from which the bar is
            // filled.
            for (size_t i = 38; i < 50; ++i) {
                const auto n = names(ispy->Objects[i]);
                lastTwelve.insert(n[0].empty() ? n[1] : n[0]);
            }
            for (const auto& slot : ispy->IspyIcons) {
                EXPECT_TRUE(lastTwelve.count(slot.Name)) << slot.Name;
                ASSERT_TRUE(slot.Icon);
                EXPECT_EQ(slot.Icon->picture, "gfx/object/" + slot.Name);
                const engine::Color k = slot.Icon->color;
                if (c.mode == Mode::SingleSilhouette) {
                    // The icon uses the object's own picture in both single modes and differs by
                    // its tint: black makes the silhouette, white, with a sum of 3, leaves the
                    // colours as they are.
                    EXPECT_EQ(k.r + k.g + k.b, 0.0f);
                } else {
                    EXPECT_EQ(k.r + k.g + k.b, 3.0f);
                }
            }
        } else {
            EXPECT_FALSE(ispy->IspySlots);
        }
    }
}

// A normal pair is pictures 1 and 2 of one object, in either order. An identical pair is one
// picture with and without the copy mark, so there "apple1" and "apple2" do not match.
TEST_F(IspyTest, PairsAndNonPairsInEachPairMode) {
    struct Case {
        Mode mode;
        std::string a, b;
        bool pair;
    };
    const std::vector<Case> cases = {
        {Mode::PairsNormal, "apple1", "apple2", true},     {Mode::PairsNormal, "apple2", "apple1", true},
        {Mode::PairsNormal, "apple1", "banjo2", false},    {Mode::PairsNormal, "apple1", "banjo1", false},
        {Mode::PairsIdentical, "apple1", "apple1-", true}, {Mode::PairsIdentical, "apple2-", "apple2", true},
        {Mode::PairsIdentical, "apple1", "apple2", false}, {Mode::PairsIdentical, "apple1", "banjo1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " then " + c.b);
        const std::vector<std::string> all = c.mode == Mode::PairsNormal
                                                 ? std::vector<std::string>{"apple1", "apple2", "banjo1", "banjo2"}
                                                 : std::vector<std::string>{"apple1", "apple2", "apple1-", "apple2-",
                                                                            "banjo1", "banjo2", "banjo1-", "banjo2-"};
        restore(c.mode, spread(all));
        // This is 2 entries for normal pairs and 4 for identical ones, since the copies form
        // entries of their own.
        const int32_t before = ispy->ObjectsCount();
        // The first tap of a pair only selects. The answer of a touch-up is true just when it ends
        // the scene, so it is false here.
        EXPECT_FALSE(tapObject(c.a));
        EXPECT_EQ(ispy->FocusedObject.get(), object(c.a));
        EXPECT_EQ(spriteOf(c.a)->color, ispy->SelectedColor);
        h->runFrames(10); // the selection pulses
        EXPECT_GT(object(c.a)->localScale().x, 1.2f);
        tapObject(c.b);
        if (c.pair) {
            EXPECT_FALSE(ispy->FocusedObject);
            // The object can still be looked up by name in this same frame, as at() needs, but it
            // no longer answers to touches.
            EXPECT_FALSE(ispy->getTouched(at(c.a)).Object) << "a paired object is out of play";
            // A normal pair is both sides of one entry, so the count drops from 2 to 1. An
            // identical pair takes one side from each of two entries, and both stay in the list
            // with their other side.
            EXPECT_EQ(ispy->ObjectsCount(), c.mode == Mode::PairsNormal ? before - 1 : before);
        } else {
            // A mismatch does not clear the selection but moves it to the second object, while the
            // first gets its colour and size back.
            EXPECT_EQ(ispy->FocusedObject.get(), object(c.b));
            EXPECT_EQ(spriteOf(c.a)->color, ispy->UnselectedColor);
            EXPECT_FLOAT_EQ(object(c.a)->localScale().x, 1.2f);
            EXPECT_EQ(ispy->ObjectsCount(), before);
            // A second tap on the selected object lets it go.
            tapObject(c.b);
            EXPECT_FALSE(ispy->FocusedObject);
            EXPECT_EQ(spriteOf(c.b)->color, ispy->UnselectedColor);
            EXPECT_FLOAT_EQ(object(c.b)->localScale().x, 1.2f);
        }
        game->IspyData.reset();
    }
}

TEST_F(IspyTest, IdenticalPairsSavedHalfWayComeBackAndCanBeFinished) {
    // The four objects form two entries, apple1 with apple2 and apple1- with apple2-.
    restore(Mode::PairsIdentical, spread({"apple1", "apple2", "apple1-", "apple2-"}));
    ASSERT_EQ(ispy->ObjectsCount(), 2);
    tapObject("apple1");
    tapObject("apple1-");
    ASSERT_EQ(ispy->ObjectsCount(), 2);
    EXPECT_EQ(names(ispy->Objects[0]), (std::vector<std::string>{"", "apple2"}));
    EXPECT_EQ(names(ispy->Objects[1]), (std::vector<std::string>{"", "apple2-"}));

    // Objects already found are not saved, so just the two left over are in the data.
    const auto saved = ispy->makeIspyData();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->Objects.size(), 2u);
    game->IspyData = saved;
    launch(Mode::PairsIdentical);
    ASSERT_EQ(ispy->ObjectsCount(), 2);
    // A lone picture 2 must return to the second side of its entry, and the two entries must not
    // be merged, or the pair left over could no longer be matched.
    EXPECT_EQ(names(ispy->Objects[0]), (std::vector<std::string>{"", "apple2"}));
    EXPECT_EQ(names(ispy->Objects[1]), (std::vector<std::string>{"", "apple2-"}));
    // The copy is tapped first this time. The second tap empties both entries at once, so the
    // count goes from 2 to 0 and the touch-up reports the end of the scene.
    EXPECT_FALSE(tapObject("apple2-"));
    EXPECT_TRUE(tapObject("apple2"));
    EXPECT_EQ(ispy->ObjectsCount(), 0);
    // With nothing left in play there is no scene to save.
    EXPECT_FALSE(ispy->makeIspyData());
}

TEST_F(IspyTest, AMoveOfATenthOfAUnitDragsAndASmallerOneTaps) {
    // At the origin a move of 0.1 is exactly 0.1 away.
    restore(Mode::PairsNormal, {{"apple1", {-6, -3}, 0}, {"banjo2", {0, 0}, 0}});
    struct Case {
        engine::Vec2 move;
        bool drag;
    };
    // The limit applies to each axis by itself, not to the distance: a move of (0.09, -0.09) is
    // about 0.127 long and still taps. The drags add up from case to case, so the third starts at
    // (0.1, 0) with its y still exactly 0, and the last runs into the field's corner.
    for (const Case& c :
         {Case{{0.09f, -0.09f}, false}, Case{{0.1f, 0}, true}, Case{{0, -0.1f}, true}, Case{{40, 40}, true}}) {
        SCOPED_TRACE(std::to_string(c.move.x) + " " + std::to_string(c.move.y));
        // The first case leaves banjo2 selected, and the later ones check that a drag selects
        // nothing, so each starts without a focus.
        ispy->FocusedObject = {};
        const engine::Vec2 start = at("banjo2");
        ispy->onSingleTouchDown(start);
        ASSERT_TRUE(ispy->IsCaptured());
        ispy->onSingleTouchMove(start + c.move);
        const int32_t before = ispy->ObjectsCount();
        EXPECT_FALSE(ispy->onSingleTouchUp(start + c.move));
        EXPECT_FALSE(ispy->IsCaptured());
        EXPECT_EQ(ispy->ObjectsCount(), before);
        if (c.drag) {
            EXPECT_FALSE(ispy->FocusedObject) << "a drag is never a tap";
            // Dragged along and kept inside the field.
            const engine::Rect f = ispy->FieldBounds;
            const engine::Vec2 want{std::clamp(start.x + c.move.x, f.x, f.x + f.width),
                                    std::clamp(start.y + c.move.y, f.y, f.y + f.height)};
            EXPECT_NEAR(at("banjo2").x, want.x, 1e-4f);
            EXPECT_NEAR(at("banjo2").y, want.y, 1e-4f);
        } else {
            EXPECT_EQ(ispy->FocusedObject.get(), object("banjo2"));
            EXPECT_EQ(at("banjo2").x, start.x);
        }
    }
    // The dragged object is saved where it lies.
    const auto data = ispy->makeIspyData();
    ASSERT_TRUE(data);
    // Neither object has a partner here, so each has its own entry, and the second saved object is
    // banjo2.
    EXPECT_NEAR(data->Objects[1].Position.x, at("banjo2").x, 1e-4f);
}

TEST_F(IspyTest, TheTopmostObjectInPlayIsTaken) {
    restore(Mode::PairsNormal,
            {{"apple1", {0, 0}, 0}, {"apple2", {4, 0}, 0}, {"banjo1", {0, 0}, 0}, {"banjo2", {4, 0}, 0}});
    // Objects later in the list are drawn above earlier ones at the same place, and the touch test
    // has to follow the drawing order.
    EXPECT_GT(spriteOf("banjo1")->sortingOrder, spriteOf("apple1")->sortingOrder);
    EXPECT_EQ(ispy->getTouched({0, 0}).Object.get(), object("banjo1"));
    EXPECT_EQ(ispy->getTouched({4, 0}).Object.get(), object("banjo2"));
    EXPECT_FALSE(ispy->getTouched({-6, -3}).Object);
    // Once the upper pair is found, the lower objects are the ones under the finger.
    tap({0, 0});
    // The first tap selected banjo1 and this one completes its pair, which leaves the apples as
    // the only entry.
    tap({4, 0});
    ASSERT_EQ(ispy->ObjectsCount(), 1);
    EXPECT_EQ(ispy->getTouched({0, 0}).Object.get(), object("apple1"));
    // A tap on nothing only clears the focus and gives the selected object its look back.
    tap({0, 0});
    tap({-6, -3});
    EXPECT_FALSE(ispy->FocusedObject);
    EXPECT_EQ(spriteOf("apple1")->color, ispy->UnselectedColor);
}

TEST_F(IspyTest, FindsInASingleModeFreeAndRefillTheirSlotAndSound) {
    launch(Mode::SingleNormal);
    h->runFor(1.2f); // faded in
    // Clears the effects left from the launch, so that the later checks see just those caused by
    // the taps.
    dropSounds();
    // An object whose icon is not in the bar is only focused.
    std::string notWanted;
    for (const auto& e : ispy->Objects) {
        const std::string n = e.First ? e.First->name() : e.Second->name();
        const auto slots = slotNames();
        // An object wholly covered by others has no point to tap, so the search also needs one
        // that shows somewhere.
        if (std::find(slots.begin(), slots.end(), n) == slots.end() && ispy->tapPointOf(*object(n))) {
            notWanted = n;
            break;
        }
    }
    ASSERT_FALSE(notWanted.empty());
    EXPECT_FALSE(tapObject(notWanted));
    EXPECT_EQ(ispy->ObjectsCount(), 50);
    EXPECT_EQ(ispy->FocusedObject.get(), object(notWanted));
    EXPECT_EQ(pendingSounds(), (std::vector<std::string>{"hogclick"}));
    dropSounds();
    // A second tap on it clears the focus, silently.
    tapObject(notWanted);
    EXPECT_FALSE(ispy->FocusedObject);
    EXPECT_TRUE(pendingSounds().empty());

    const auto findable = ispy->findableObjects();
    // One object for each of the six slots.
    ASSERT_EQ(findable.size(), 6u);
    const std::string wanted = findable.front()->name();
    const auto slots = slotNames();
    const size_t slot = static_cast<size_t>(std::find(slots.begin(), slots.end(), wanted) - slots.begin());
    // The slot gets a new icon at once while the found one lives on for its animation, so it is
    // held here before the find.
    const engine::Ref<engine::Image> oldIcon = ispy->IspyIcons[slot].Icon;
    EXPECT_FALSE(tapObject(wanted));
    EXPECT_EQ(ispy->ObjectsCount(), 49);
    // A find asks for its own effect first and then for the click that a plain selection makes.
    EXPECT_EQ(pendingSounds(), (std::vector<std::string>{"hogdouble", "hogclick"}));
    EXPECT_NE(ispy->IspyIcons[slot].Name, wanted);
    EXPECT_FALSE(ispy->IspyIcons[slot].Name.empty()) << "refilled from the last twelve entries";
    // The found icon grows to twice its size while it fades, in about 0.91 s.
    h->runFor(0.5f);
    ASSERT_TRUE(oldIcon);
    // After 0.5 of about 0.91 seconds an even growth from 1 to 2 would stand near 1.55, so the
    // limit leaves some room.
    EXPECT_GT(oldIcon->gameObject().localScale().x, 1.4f);
    EXPECT_LT(oldIcon->color.a, 0.6f);
    h->runFor(0.5f);
    EXPECT_FLOAT_EQ(oldIcon->gameObject().localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(oldIcon->color.a, 0.0f);
}

TEST_F(IspyTest, TheGameIsSavedWhenAFindLeavesSixMoreThanAMultipleOfTwelve) {
    // Saves are counted by their log line, and as a difference, because the captured log may
    // already hold such lines.
    const size_t atStart = countLines("SAVING GAME...");
    launch(Mode::SingleNormal);
    EXPECT_EQ(countLines("SAVING GAME..."), atStart + 1) << "a new scene is saved as soon as it is laid out";
    std::vector<int32_t> savedAt;
    while (ispy->ObjectsCount() > 0) {
        const size_t before = countLines("SAVING GAME...");
        ASSERT_TRUE(findOne());
        // Comparing the line count around a single find ties each save to the number of entries
        // left after it.
        if (countLines("SAVING GAME...") > before) savedAt.push_back(ispy->ObjectsCount());
    }
    EXPECT_TRUE(ispy->Finished());
    // For example 42 is 3 * 12 + 6, and 6 is 0 * 12 + 6. The last find, which leaves 0, does not
    // save.
    EXPECT_EQ(savedAt, (std::vector<int32_t>{42, 30, 18, 6}));
    // After the last find the scene fades out and its bar goes.
    h->runFor(1.2f);
    EXPECT_FALSE(ispy->IspySlots);
    EXPECT_FLOAT_EQ(ispy->gameObject().findChild("plane")->getComponent<engine::SpriteRenderer>()->color.a, 0.0f);
    EXPECT_EQ(ispy->gameObject().findChild("outmesh"), nullptr);
}

TEST_F(IspyTest, HintsSparkleOverWhatCanBeFoundAndSoundOnlyWhenNothingCan) {
    struct Case {
        Mode mode;
        std::vector<std::string> objects;
        std::vector<std::string> beating;
        bool sound;
    };
    // Where several finds are possible the last one in the list beats: the banjos, not the apples,
    // and drum1 of three single objects. With identical pairs both twins beat although they sit in
    // different entries. In the third case nothing matches, so there is just the sound; the
    // single-mode case expects the sound together with the beat.
    const std::vector<Case> cases = {
        {Mode::PairsNormal, {"apple1", "apple2", "banjo1", "banjo2"}, {"banjo1", "banjo2"}, false},
        {Mode::PairsIdentical, {"apple1", "apple2", "apple1-", "apple2-"}, {"apple1-", "apple1"}, false},
        {Mode::PairsIdentical, {"apple2", "banjo2-"}, {}, true},
        {Mode::SingleNormal, {"apple1", "banjo2", "drum1"}, {"drum1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(model::Layout::mode2str(c.mode));
        restore(c.mode, spread(c.objects));
        h->runFor(1.2f); // faded in
        dropSounds();
        ispy->hint();
        EXPECT_EQ(pendingSounds(), c.sound ? std::vector<std::string>{"hoghint"} : std::vector<std::string>{});
        h->runFor(2.0f); // the beat's wait, then half of its swell
        for (const std::string& name : c.objects) {
            const bool beats = std::find(c.beating.begin(), c.beating.end(), name) != c.beating.end();
            const auto sparkles = object(name)->getComponentsInChildren<engine::ParticleSystem>();
            EXPECT_EQ(!sparkles.empty(), beats) << name;
            // Every sparkle has to lie on the object's own shape, not merely near it.
            for (const auto* fx : sparkles)
                EXPECT_TRUE(object(name)->getComponent<engine::Collider2D>()->overlapPoint(
                    {fx->gameObject().position().x, fx->gameObject().position().y}));
            // At the height of the beat the object stands at 1.2 + 0.5 = 1.7, while the others
            // must not have grown at all.
            EXPECT_NEAR(object(name)->localScale().x, beats ? 1.2f + 0.5f : 1.2f, 0.05f) << name;
        }
        h->runFor(2.5f); // the swell is over; the sparkles stop and go a second later
        for (const std::string& name : c.beating) {
            EXPECT_FLOAT_EQ(object(name)->localScale().x, 1.2f);
            EXPECT_TRUE(object(name)->getComponentsInChildren<engine::ParticleSystem>().empty());
        }
        game->IspyData.reset();
    }
}

TEST_F(IspyTest, HardModeSwapsAnIconEveryTenSecondsUntilSixEntriesAreLeft) {
    launch(Mode::SingleNormal, true);
    ASSERT_TRUE(ispy->ChangeIconCoroutine.running());
    // Counts the slots whose name differs from the earlier list, slot by slot, so a swap of one
    // icon gives 1.
    auto changed = [&](const std::vector<std::string>& before) {
        const auto now = slotNames();
        int differ = 0;
        for (size_t i = 0; i < now.size(); ++i) differ += now[i] != before[i];
        return differ;
    };
    auto before = slotNames();
    // 9.8 seconds stay short of the ten, and the 0.4 after them reach 10.2, enough for one swap
    // and too little for a second.
    h->runFor(9.8f);
    EXPECT_EQ(changed(before), 0);
    h->runFor(0.4f);
    EXPECT_EQ(changed(before), 1);
    // A hint starts the ten seconds again.
    before = slotNames();
    h->runFor(5);
    ispy->hint();
    // The last swap came at about 10 seconds and the hint at about 15.2. Without a restart the
    // next swap would fall at about 20, inside this wait, which ends near 24.7. Counted from the
    // hint it is due at about 25.2, which the next 0.8 seconds pass.
    h->runFor(9.5f);
    EXPECT_EQ(changed(before), 0);
    h->runFor(0.8f);
    EXPECT_EQ(changed(before), 1);
    // With six entries left the swaps stop for good.
    while (ispy->ObjectsCount() > 6) ASSERT_TRUE(findOne());
    // The finds refill slots, so the names are read again after them. They run no frames, so the
    // 10.5 seconds below still cover a whole wait.
    before = slotNames();
    h->runFor(10.5f);
    EXPECT_EQ(changed(before), 0);
    EXPECT_FALSE(ispy->ChangeIconCoroutine.running());
}

TEST_F(IspyTest, IconsKeepTheShapeOfTheirPictureAndFadeInWithTheScene) {
    launch(Mode::SingleSilhouette);
    h->runFrames(3);
    // About four frames, or 0.07 seconds, have passed since the launch, so the icons are barely
    // visible yet.
    for (const auto& slot : ispy->IspyIcons) EXPECT_LT(slot.Icon->color.a, 0.1f);
    h->runFor(1.2f);
    for (const auto& slot : ispy->IspyIcons) {
        ASSERT_TRUE(slot.Icon);
        EXPECT_FLOAT_EQ(slot.Icon->color.a, 0.5f);
        const engine::Vec2 picture = engine::Sprite::load(slot.Icon->picture).boundsSize();
        // The shape is drawn halfway towards a square and its longer side set to 60. A picture
        // twice as wide as high has the ratio 2, so r is 1.5 and the icon 60 x 40; one twice as
        // high as wide has 0.5, so r is 0.75 and the icon 45 x 60.
        const float r = (picture.x / picture.y + 1) / 2;
        const engine::Vec2 size = slot.Icon->rectTransform()->size();
        if (r > 1) {
            EXPECT_NEAR(size.x, 60, 1e-3f);
            EXPECT_NEAR(size.y, 60 / r, 1e-3f);
        } else {
            EXPECT_NEAR(size.x, 60 * r, 1e-3f);
            EXPECT_NEAR(size.y, 60, 1e-3f);
        }
    }
    // The objects end their fade-in at the alpha of the unselected colour, even in a single mode.
    for (const auto& [name, sprite] : ispy->ObjectSprites) EXPECT_FLOAT_EQ(sprite->color.a, ispy->UnselectedColor.a);
}

TEST_F(IspyTest, TheFrameRingShowsTheFinishedPictureRoundTheField) {
    launch(Mode::PairsNormal);
    const auto* mesh = ispy->gameObject().findChild("outmesh")->getComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->valid());
    // Four inner and four outer corners; each of the four sides is two triangles, which makes 8 *
    // 3 = 24 indices.
    EXPECT_EQ(mesh->vertices.size(), 8u);
    EXPECT_EQ(mesh->triangles.size(), 24u);
    EXPECT_EQ(mesh->activeTexture(), "gfx/back/05done");
    EXPECT_EQ(mesh->sortingOrder,
              ispy->gameObject().findChild("frame")->getComponent<engine::SpriteRenderer>()->sortingOrder - 1);
    // The field is the plane less 0.4 on each side; the ring's inner corner is the plane's.
    const engine::Rect f = ispy->FieldBounds;
    EXPECT_NEAR(mesh->vertices[3].x, f.x + f.width + 0.4f, 1e-4f);
    EXPECT_NEAR(mesh->vertices[3].y, f.y + f.height + 0.4f, 1e-4f);
    EXPECT_GT(mesh->vertices[1].x, mesh->vertices[3].x);

    // A background without its finished picture gives the ring the first level's.
    game->Level.BackGround = "nosuch";
    // This replaces the scene, so the mesh pointer above is not to be used any more and the
    // component is looked up again.
    launch(Mode::PairsNormal);
    EXPECT_EQ(ispy->gameObject().findChild("outmesh")->getComponent<engine::MeshRenderer>()->activeTexture(),
              "gfx/back/01");

    // A layout without a hidden-object picture: no field, no ring, no fade-in.
    layout().Ispy = "";
    launch(Mode::PairsNormal);
    EXPECT_TRUE(ispy->FieldBounds.empty());
    // The ring's object is still there but gets no mesh, and the plane keeps the picture from its
    // prefab.
    EXPECT_EQ(ispy->gameObject().findChild("outmesh")->getComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(ispy->gameObject().findChild("plane")->getComponent<engine::SpriteRenderer>()->sprite.picture,
              "gfx/ispy/plane");
}

TEST_F(IspyTest, ABadSnapshotFallsBackWithOneLogLine) {
    // Names of no object, repeated or out of the game's list, places outside the field.
    restore(Mode::PairsNormal, {{"apple1", {100, -100}, 30},
                                {"apple2", {NAN, 2}, 0},
                                {"nosuchthing1", {0, 0}, 0},
                                {"../../gfx/ui/star1", {0, 0}, 0},
                                {"apple2", {1, 1}, 0}});
    // Of the five saved objects the two unknown names and the second apple2 drop out. The first
    // apple2 stays although its x is not a number, and is moved inside like apple1, so the two
    // form one entry.
    EXPECT_EQ(ispy->ObjectsCount(), 1);
    EXPECT_EQ(names(ispy->Objects[0]), (std::vector<std::string>{"apple1", "apple2"}));
    const engine::Rect f = ispy->FieldBounds;
    EXPECT_TRUE(f.contains(at("apple1")));
    EXPECT_TRUE(f.contains(at("apple2")));
    // One line gives both totals, 3 left out and 2 moved, instead of a line for each object.
    EXPECT_EQ(
        countLines(
            "IspyScript: 3 saved objects left out (unknown, repeated or without a picture), 2 moved into the field"),
        1u);

    // A scene whose objects all failed to load ends on its first tap.
    restore(Mode::SingleNormal, {{"nosuchthing1", {0, 0}, 0}});
    // A snapshot with no usable object gives an empty scene, not a newly drawn one.
    EXPECT_EQ(ispy->ObjectsCount(), 0);
    // With no find to come, a tap on nothing has to report the end, or the player could not get
    // on. It reports it once only.
    EXPECT_TRUE(tap({0, 0}));
    EXPECT_TRUE(ispy->Finished());
    EXPECT_FALSE(tap({0, 0})) << "the scene is over";
    // Over before it had faded in, it fades out all the same.
    h->runFor(1.2f);
    EXPECT_FLOAT_EQ(ispy->gameObject().findChild("plane")->getComponent<engine::SpriteRenderer>()->color.a, 0.0f);
}

TEST_F(IspyTest, TheSkipSendsEveryObjectAwayAndTheSceneFadesOut) {
    launch(Mode::SingleNormal);
    dropSounds();
    ispy->explodeAll();
    // The count is zero at once, before any frame has run, so a save made during the animation
    // holds no objects.
    EXPECT_EQ(ispy->ObjectsCount(), 0);
    EXPECT_FALSE(ispy->makeIspyData());
    EXPECT_TRUE(pendingSounds().empty());
    h->runFor(1.2f);
    EXPECT_FALSE(ispy->IspySlots);
    EXPECT_EQ(ispy->gameObject().findChild("outmesh"), nullptr);
}

TEST_F(IspyTest, TouchesOnTheScreenFindObjectsAndASavedSceneComesBackWhereItLay) {
    restore(Mode::SingleNormal, spread({"apple1", "banjo2", "drum1", "gift2", "hat1", "lamp1", "mask2"}));
    h->runFor(1.2f);
    auto* router = h->find("camera")->getComponent<IspyTouchRouter>();
    // Seven objects for six slots, so one of them is not wanted; the target is taken from those
    // that are.
    const std::string wanted = ispy->findableObjects().front()->name();
    h->tap(toScreen(*ispy->tapPointOf(*object(wanted))));
    // The router acts once a frame on what the input handler tells it, so the touch needs frames
    // to reach the script.
    h->runFrames(2);
    EXPECT_EQ(ispy->ObjectsCount(), 6);
    // Six entries remain, so the touch-up that came through the router did not end the scene.
    EXPECT_FALSE(router->lastUp);
    // A drag through the screen moves an object, and the saved game keeps it there.
    const std::string moved = ispy->findableObjects().front()->name();
    const engine::Vec2 from = toScreen(at(moved));
    h->touchDown(0, from);
    // A frame runs between down, move and up so that the router sees each step by itself and
    // passes on a move.
    h->runFrames(1);
    h->touchMove(0, from + engine::Vec2{120, 60});
    h->runFrames(1);
    h->touchUp(0);
    h->runFrames(2);
    const engine::Vec2 lies = at(moved);
    // The finger went 120 pixels to the right; the check asks for more than 100 of them.
    EXPECT_GT(toScreen(lies).x, from.x + 100);
    EXPECT_EQ(ispy->ObjectsCount(), 6);
    // The save writes the scene held by the game root, so it is put there first. It is then
    // cleared, which proves that the scene launched below came from the loaded game.
    game->IspyData = ispy->makeIspyData();
    ASSERT_TRUE(game->saveGame());
    game->IspyData.reset();
    ASSERT_TRUE(game->loadGame());
    ASSERT_TRUE(game->IspyData);
    launch(Mode::SingleNormal);
    EXPECT_EQ(ispy->ObjectsCount(), 6);
    EXPECT_NEAR(at(moved).x, lies.x, 1e-3f);
    EXPECT_NEAR(at(moved).y, lies.y, 1e-3f);
    // The object found before the save must not come back with the others.
    EXPECT_EQ(object(wanted), nullptr);
}

} // namespace
} // namespace ispytest
