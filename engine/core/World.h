#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;
class Invoker;
class RoutineScheduler;
class Transform;

// Every scene object and component of the process, the loaded scenes, and the lifecycle
// rules: when Awake, OnEnable, Start, OnDisable and OnDestroy run.
class World {
public:
    World(RoutineScheduler& routines, Invoker& invoker);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Scenes.
    Scene& CreateScene(std::string name, int buildIndex);  // dormant until activated
    Scene& PersistentScene();
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // Awake/OnEnable for every active object in hierarchy order, then Start for all.
    void ActivateScene(Scene& scene);
    // Destroys every object of the scene now, then forgets it.
    void UnloadScene(Scene& scene);
    // Where new root objects go: a scene being built while its builder runs, else the
    // active scene.
    Scene* creationScene() const { return creationScene_ ? creationScene_ : activeScene_; }
    Scene* SwapCreationScene(Scene* scene);

    // Objects created between BeginBatch and EndBatch (a template being instantiated) wait
    // unawakened; EndBatch activates them together.
    void BeginBatch();
    void EndBatch();

    // Objects and components (called by GameObject, Component, Transform).
    GameObject& NewObject(std::string name, Transform* parent, Scene* scene);
    void Attach(GameObject& object, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void Reparent(GameObject& object, Transform* oldParent);
    void MakePersistent(GameObject& object);
    Scene& SceneOf(const GameObject& object) const;
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Calls fn for every component that is active and enabled (OnApplicationQuit, IK).
    void ForEachEnabled(const std::function<void(Component&)>& fn);
    // Frees the objects and components destroyed during the frame.
    void ReleaseDestroyed();

    // Destroy after a delay in scaled time; RunDelayedDestroys queues the due ones.
    void DestroyLater(GameObject& object, double due);
    void DestroyLater(Component& component, double due);
    void RunDelayedDestroys(double now);
    // Unloads every scene with its callbacks (end of the process or of a test).
    void Shutdown();

    std::size_t objectCount() const { return objects_.size(); }

    static World* Current();

private:
    static bool Runs(const Component* c);
    void Refresh(GameObject& object);
    void UpdateActiveInHierarchy(GameObject& object, std::vector<GameObject*>& tree);
    void Deliver(GameObject& object);
    bool IsDormant(const GameObject& object) const;
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void Retire(Component& component);
    void Free(GameObject& object);
    void AddRoot(Scene& scene, GameObject& object);
    void RemoveRoot(GameObject& object);

    RoutineScheduler& routines_;
    Invoker& invoker_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* creationScene_ = nullptr;
    std::uint64_t nextSceneHandle_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> updateList_;  // creation order; nulls compacted at frame end
    bool updateListHasHoles_ = false;
    std::vector<Component*> pendingStart_;
    // Released at the frame's end. Each entry keeps its target's life token, because the
    // target may be freed first: by a scene unload, or with a tree released before it.
    template <class T>
    struct QueuedDestroy {
        std::shared_ptr<LifeToken> life;
        T* target;
    };
    std::vector<QueuedDestroy<GameObject>> destroyObjects_;
    std::vector<QueuedDestroy<Component>> destroyComponents_;
    struct DelayedDestroy {
        std::shared_ptr<LifeToken> life;
        GameObject* object;
        Component* component;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    int batchDepth_ = 0;
    std::vector<GameObject*> batch_;
};

}  // namespace engine
