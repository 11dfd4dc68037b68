#pragma once
// The hidden-object scene headless, made from "prefabs/scene/ispy_pref" the way the board makes
// it, in a host scene ("ispy_host") with the game root, the board scene's camera and canvas and
// a stand-in that routes touches as the board does. 1920 x 1080, frames of a sixtieth of a
// second, the level "05" (whose last board is followed by a hidden-object scene) as the current
// level, a player's profile so that saves are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Log.h"
#include "common/Random.h"
#include "engine/audio/AudioDevice.h"
#include "engine/headless/Harness.h"
#include "engine/present/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/app/GameComponents.h"
#include "game/audio/SimpleSoundScript.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameScript.h"
#include "game/input/InputHandler.h"
#include "game/ispy/IspyScript.h"

namespace ispytest {

using Mode = model::Layout::IspyMode;

// Routes one finger (or the mouse) to the hidden-object scene on "ispy", as the board does:
// down when a touch starts, moves while it lasts, up when it ends.
class IspyTouchRouter : public engine::Component {
public:
    static void describe(engine::ComponentFields<IspyTouchRouter>&) {}
    bool lastUp = false; // what the last touch-up answered

protected:
    void start() override { mInput = std::make_unique<board::InputHandler>(); }
    void lateUpdate() override {
        using State = board::InputHandler::InputState;
        mInput->update([this](State state, State last) {
            engine::GameObject* o = world().findRoot("ispy");
            auto* ispy = o ? o->getComponent<ispy::IspyScript>() : nullptr;
            if (!ispy) return;
            if (state != last) {
                if (state == State::Navigate) ispy->onSingleTouchDown(mInput->WorldPosition());
                if (last == State::Navigate) lastUp = ispy->onSingleTouchUp(mInput->WorldPosition());
            } else if (state == State::Navigate) {
                ispy->onSingleTouchMove(mInput->WorldPosition());
            }
        });
    }

private:
    std::unique_ptr<board::InputHandler> mInput;
};

class IspyTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Harness> h;
    core::GameScript* game = nullptr;
    ispy::IspyScript* ispy = nullptr;

    void SetUp() override {
        engine::audio::AudioDevice::open();
        common::Random::global().seed(20);
        engine::HarnessConfig c;
        c.registerComponents = [](engine::ComponentRegistry& r) {
            game::registerComponents(r);
            r.add<IspyTouchRouter>("IspyTouchRouter");
        };
        c.roots.overrideDir = TEST_FIXTURE_DIR "/game/ispy";
        h = std::make_unique<engine::Harness>(c);
        ASSERT_TRUE(h->loadScene("ispy_host"));
        h->runFrames(2);
        game = core::GameScript::find();
        ASSERT_NE(game, nullptr);
        if (game->ProfileMgr.CurrentProfile.empty()) {
            ASSERT_NE(game->ProfileMgr.createProfile("Player"), nullptr);
            game->ProfileMgr.save();
        }
        ASSERT_TRUE(game->Level.loadFromFile("05"));
        const auto& layouts = game->Level.Layouts;
        const auto it = std::find_if(layouts.begin(), layouts.end(), [](const auto& l) { return !l->Ispy.empty(); });
        ASSERT_NE(it, layouts.end());
        game->Level.CurrentLayoutIndex = static_cast<int32_t>(it - layouts.begin());
        game->State = core::GameFlow::GameState::Ispy;
        game->IspyData.reset();
    }
    void TearDown() override {
        h.reset();
        audio::SoundManager::releaseClips();
    }

    model::Layout& layout() { return *game->Level.currentLayout(); }

    // A new scene (or the saved one the game root holds), started as the board starts it.
    void launch(Mode mode, bool hard = false) {
        if (ispy) h->world().destroy(ispy->gameObject());
        game->setHardMode(hard);
        layout().IspyGameMode = mode;
        engine::GameObject* o = h->world().instantiate("prefabs/scene/ispy_pref");
        ASSERT_NE(o, nullptr);
        ispy = o->getComponent<ispy::IspyScript>();
        ASSERT_NE(ispy, nullptr);
        ispy->GameMode = layout().IspyGameMode;
        h->runFrames(1);
    }
    // A scene restored from these objects, spread as given.
    void restore(Mode mode, const std::vector<model::IspyData::ObjectData>& objects) {
        model::IspyData data;
        data.GameMode = mode;
        data.Objects = objects;
        game->IspyData = data;
        launch(mode);
    }

    engine::GameObject* object(std::string_view name) const { return ispy->gameObject().findChild(name); }
    engine::Vec2 at(std::string_view name) const {
        const engine::Vec3 p = object(name)->position();
        return {p.x, p.y};
    }
    engine::SpriteRenderer* spriteOf(std::string_view name) const {
        engine::GameObject* o = object(name);
        return o ? o->getComponent<engine::SpriteRenderer>() : nullptr;
    }

    // A tap as the board forwards it: down, up, at a world point.
    bool tap(engine::Vec2 p) {
        ispy->onSingleTouchDown(p);
        return ispy->onSingleTouchUp(p);
    }
    bool tapObject(std::string_view name) {
        const auto p = ispy->tapPointOf(*object(name));
        EXPECT_TRUE(p) << name;
        return p ? tap(*p) : false;
    }
    // Finds one wanted object (or one object of a pair) as a player would: by a tap where it
    // shows, after dragging aside whatever hides it. False when nothing is left to find.
    bool findOne() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const auto findable = ispy->findableObjects();
            if (findable.empty()) return false;
            for (const engine::ObjectRef& r : findable)
                if (const auto p = ispy->tapPointOf(*r)) return tap(*p), true;
            // All of them are hidden: the object over the first one's middle goes to a corner.
            const engine::Vec3 c = findable.front()->position();
            ispy->onSingleTouchDown({c.x, c.y});
            ispy->onSingleTouchMove({c.x + 30, c.y + 30});
            ispy->onSingleTouchUp({c.x + 30, c.y + 30});
        }
        ADD_FAILURE() << "no wanted object could be uncovered";
        return false;
    }
    std::vector<std::string> names(const ispy::IspyScript::Entry& e) const {
        return {e.First ? e.First->name() : "", e.Second ? e.Second->name() : ""};
    }
    std::vector<std::string> slotNames() const {
        std::vector<std::string> out;
        for (const auto& s : ispy->IspyIcons) out.push_back(s.Name);
        return out;
    }

    // The effects asked for since the last frame, in order (they start playing on the next).
    std::vector<std::string> pendingSounds() const {
        std::vector<std::string> out;
        for (engine::GameObject* o : h->world().roots()) {
            const auto* s = o->getComponent<audio::SimpleSoundScript>();
            if (!s || !s->Clip) continue;
            for (const auto& [name, clip] : audio::SoundManager::Clips())
                if (clip == s->Clip) out.push_back(name);
        }
        return out;
    }
    void dropSounds() {
        for (engine::GameObject* o : h->world().roots())
            if (o->getComponent<audio::SimpleSoundScript>()) h->world().destroyNow(*o);
    }

    static size_t countLines(std::string_view line) {
        const auto lines = common::Log::captured();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), std::string(line)));
    }
    engine::Vec2 toScreen(engine::Vec2 world) const {
        const engine::Vec3 s = engine::Camera::main()->worldToScreen({world.x, world.y, 0});
        return {s.x, s.y};
    }
};

} // namespace ispytest
