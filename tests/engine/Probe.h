#pragma once
// A component for engine tests: it writes "<tag>:<hook>" to a journal for every hook it gets
// and can run test code from its hooks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/Harness.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Waits.h"

namespace enginetest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

class Probe : public engine::Component {
public:
    std::string tag = "p";
    int value = 0;
    float speed = 1;
    bool flag = false;
    // Like the game's persistent objects: the first one is kept alive across scene loads,
    // a later scene's own copy removes itself.
    bool singleton = false;
    engine::ObjectRef target;
    engine::Ref<Probe> other;
    std::vector<std::string> names;

    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onDestroyed;
    std::function<void(Probe&)> onLateUpdateCheck;

    static void describe(engine::ComponentFields<Probe>& f) {
        f.field("tag", &Probe::tag)
            .field("value", &Probe::value)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("singleton", &Probe::singleton)
            .field("target", &Probe::target)
            .field("other", &Probe::other)
            .field("names", &Probe::names);
    }

protected:
    void note(const char* hook) { journal().push_back(tag + ":" + hook); }
    void awake() override {
        note("awake");
        // Objects from one file are all there (with their values) before the first awake.
        if (engine::GameObject* t = target.get()) journal().push_back(tag + ":sees " + t->name());
        if (singleton) {
            engine::GameObject& self = gameObject();
            if (world().findRoot(self.name()) != &self) {
                world().destroyNow(self);
                return;
            }
            world().keepAlive(self);
        }
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { note("enable"); }
    void start() override {
        note("start");
        if (onStart) onStart(*this);
    }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override {
        note("late");
        if (onLateUpdateCheck) onLateUpdateCheck(*this);
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override {
        note("destroy");
        if (onDestroyed) onDestroyed(*this);
    }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { note(focused ? "focus" : "blur"); }
    void onApplicationQuit() override { note("quit"); }
};

// A harness over the engine test fixtures, with Probe registered and a frame of 0.1 s
// (waits in tenths then land on whole frames).
inline engine::HarnessConfig fixtureConfig(float frameSeconds = 0.1f) {
    engine::HarnessConfig c;
    c.frameSeconds = frameSeconds;
    c.roots = engine::ResourceRoots::contentOnly(TEST_FIXTURE_DIR "/engine/content");
    c.registerComponents = [](engine::ComponentRegistry& r) { r.add<Probe>("Probe"); };
    journal().clear();
    return c;
}

// The journal lines of one tag, in order.
inline std::vector<std::string> linesOf(const std::string& tag) {
    std::vector<std::string> out;
    for (const auto& l : journal()) {
        if (l.rfind(tag + ":", 0) == 0) out.push_back(l.substr(tag.size() + 1));
    }
    return out;
}

} // namespace enginetest
