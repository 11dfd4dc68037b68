#pragma once
// An animation state machine on an object: it runs the controller its template names
// ("anim/button"), driven by named triggers and bools that game code sets, and plays the clip
// of the state it is in on the object and its children. Moves and turns are offsets added to
// wherever the object stands (code may move it meanwhile), scales multiply the object's own
// scale, alphas set the opacity of its pictures and texts (interface elements, sprites, world texts). A property the
// new state does not animate goes back to how it was before the animator touched it.
//
//     animator->setTrigger("show");
//     animator->setBool("over", true);
//
// In a file: <component type="Animator" controller="anim/button" speed="1"/>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator : public Component {
public:
    std::string controller;
    float speed = 1;

    static void describe(ComponentFields<Animator>& f);

    // Triggers stay set until a transition uses them (or they are reset).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const { return mTriggers.count(std::string(name)) > 0; }
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // The state it is in ("" without a controller) and how long it has been in it.
    const std::string& currentState() const;
    float stateTime() const { return mTime; }
    // Goes to a state at once, without a transition.
    void play(std::string_view state);
    bool hasController() const { return mController != nullptr; }

protected:
    void awake() override;
    void update() override;

private:
    struct Key {
        std::string target;
        anim::Property property;
        bool operator<(const Key& o) const {
            return target != o.target ? target < o.target : int(property) < int(o.property);
        }
    };
    struct Touched {
        Vec2 offset;    // position or rotation (x) added so far
        Vec3 restScale; // the scale before the animator changed it
        std::vector<std::pair<Ref<Component>, float>> restAlpha;
    };
    void enter(int state);
    void apply();
    void restore(const Key& key);
    GameObject* targetOf(const std::string& path) const;
    bool known(std::string_view name, bool trigger) const;

    std::shared_ptr<const anim::AnimatorController> mController;
    std::set<std::string> mTriggers;
    std::map<std::string, bool, std::less<>> mBools;
    std::map<Key, Touched> mTouched;
    int mState = -1;
    float mTime = 0;
};

} // namespace engine
