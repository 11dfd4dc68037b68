#pragma once
// The scene tree and everything that happens to it in a frame. It owns the root objects (the
// scene's and the kept-alive ones), the loaded templates and the id tables that handles
// resolve through; it runs the lifecycle hooks, resumes sequences at their two points of the
// frame and frees destroyed objects at one point, last in the frame.
//
// Callbacks never run while the tree is being walked: each pass walks a snapshot of ids,
// skips what died during the pass and leaves what was added to the next frame. So any hook
// may create, move, reorder or destroy objects.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SequenceTask.h"
#include "engine/scene/SlotTable.h"
#include "engine/scene/Template.h"

namespace engine {

class ComponentRegistry;
class Resources;
class Time;

enum class Placement {
    KeepLocal, // the template root's placement is taken as local to the new parent
    KeepWorld, // ... as the world placement
};

class World {
public:
    World(ComponentRegistry& registry, Resources& resources, Time& time);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // Destroys every object (their onDisable/onDestroy run) and the templates.
    ~World();

    // The world handles resolve through; set while one exists.
    static World* current();

    ComponentRegistry& registry() const { return mRegistry; }
    Resources& resources() const { return mResources; }
    Time& time() const { return mTime; }

    // Creation. New objects are in the tree (and findable) at once.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Loads the template once and copies it under parent (null: a scene root). Null and a
    // log line when the template is missing or broken.
    GameObject* instantiate(std::string_view templatePath, GameObject* parent = nullptr,
                            Placement placement = Placement::KeepLocal);
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr,
                            Placement placement = Placement::KeepLocal);
    Template* loadTemplate(std::string_view path);

    // Lookup. A root by name finds a kept-alive object before a scene object of that name;
    // a path goes on below the root ("Canvas/safe_area/topstars"). Dying objects are skipped.
    GameObject* findRoot(std::string_view name) const;
    GameObject* find(std::string_view path) const;
    GameObject* object(common::ObjectId id) const { return mObjects.get(id); }
    Component* component(common::ObjectId id) const { return mComponents.get(id); }
    // Kept-alive roots first, then the scene's, in order.
    std::vector<GameObject*> roots() const;
    size_t objectCount() const { return mObjects.liveCount(); }

    // Destruction. destroy: at the end of this frame (the object is skipped by callbacks and
    // lookups from now on); with a delay: at the end of the frame in which it has passed;
    // destroyNow: detached and unreachable at once, freed at the end of the frame.
    void destroy(GameObject& object);
    void destroy(GameObject& object, float delaySeconds);
    void destroyNow(GameObject& object);
    void destroy(Component& component);
    // Moves a root (or the root of the object's tree) to the kept-alive roots.
    void keepAlive(GameObject& object);

    // Scenes. loadScene takes effect at the end of the frame: every object that is not kept
    // alive goes, then the scene file "scenes/<name>" is read. loadSceneNow does it at once
    // and is for start-up and tests, outside a frame. A missing scene keeps the current one.
    void loadScene(std::string name);
    bool loadSceneNow(std::string_view name);
    void reloadScene() { loadScene(mSceneName); }
    const std::string& activeSceneName() const { return mSceneName; }
    bool sceneLoadPending() const { return !mPendingScene.empty(); }

    // The frame, in order (the engine calls these).
    void runStarts();
    void runUpdates();
    void runSequences();
    void runLateUpdates();
    void runEndOfFrame();
    void endFrame(); // delayed destroys, destruction, a pending scene load

    void notifyPause(bool paused);
    void notifyFocus(bool focused);
    void notifyQuit();

    // Sequences (Component and the awaitables call these).
    SequenceHandle startSequence(Component& owner, Sequence sequence);
    void stopSequence(Component& owner, SequenceHandle handle);
    void stopAllSequences(Component& owner);
    SequenceTask* task(common::ObjectId id) const { return mTasks.get(id); }
    void recordWait(SequenceTask& task, WaitKind kind, float seconds, common::ObjectId on);
    size_t runningSequenceCount() const { return mTasks.liveCount(); }
    // Seconds of game time until some sequence, delayed destroy or start needs a frame: 0 when
    // one waits for the next frame (or a condition checked each frame), infinity when nothing
    // waits at all; waits for the player do not count. A still screen sleeps until then.
    double secondsUntilDue() const;

    // Building trees outside the scene (file readers): a detached object has an id and
    // components but no hook runs until it is adopted.
    std::unique_ptr<GameObject> makeDetached(std::string name);
    Component* addComponent(GameObject& object, const ComponentType& type);
    // Puts detached trees into the scene (or under parent) and only then wakes them, so each
    // one's hooks can find the others.
    void adopt(std::vector<std::unique_ptr<GameObject>> roots, GameObject* parent);
    // Copies a tree detached: objects, placement, components and their template values.
    std::unique_ptr<GameObject> copyTree(const GameObject& original);
    void markPrototype(GameObject& root);
    void appendChild(GameObject& parent, std::unique_ptr<GameObject> child);

private:
    friend class GameObject;
    friend class Component;

    void runPass(void (Component::*step)()); // update or lateUpdate over the live components

    using Children = std::vector<std::unique_ptr<GameObject>>;
    Children& containerOf(GameObject& object);
    std::unique_ptr<GameObject> take(GameObject& object);
    void attach(std::unique_ptr<GameObject> object, GameObject* parent, bool persistent);
    void registerObject(GameObject& object);
    Component& attachComponent(GameObject& object, std::unique_ptr<Component> c, const ComponentType* type);
    void refreshActivity(GameObject& subtreeRoot);
    void refreshComponent(Component& c);
    void collectComponents(GameObject& o, std::vector<common::ObjectId>& out, bool all) const;
    void collectLive(std::vector<common::ObjectId>& out) const;
    void markDying(GameObject& o);
    void flushDestroyed();
    void release(GameObject& o); // frees the ids of a dead subtree
    void applySceneLoad();
    void resumeTask(SequenceTask& t);
    void dropTask(SequenceTask& t);
    bool ready(const SequenceTask& t, bool endPass) const;
    void resumePass(bool endPass);

    ComponentRegistry& mRegistry;
    Resources& mResources;
    Time& mTime;
    SlotTable<GameObject> mObjects;
    SlotTable<Component> mComponents;
    SlotTable<SequenceTask> mTasks;
    Children mPersistentRoots;
    Children mSceneRoots;
    Children mGraveyard; // detached by destroyNow or at the flush, awaiting onDestroy and free
    std::vector<common::ObjectId> mPendingDestroy;
    std::vector<common::ObjectId> mPendingComponentDestroy;
    struct Delayed {
        common::ObjectId object;
        double due;
    };
    std::vector<Delayed> mDelayedDestroy;
    std::vector<common::ObjectId> mStartQueue;
    std::vector<common::ObjectId> mTaskOrder;
    std::vector<common::ObjectId> mScratch;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> mTemplates; // null: failed
    std::vector<std::string> mTemplatesLoading; // guards against a template that includes itself
    std::string mSceneName;
    std::string mPendingScene;
    uint64_t mEndPasses = 0;
};

} // namespace engine
