#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {

class Scene;
class World;
class RoutineScheduler;

enum class LoadSceneMode { Single, Additive };

// What a scene builder is handed: the scene it fills, and a way to report how far it got.
class SceneBuild {
public:
    explicit SceneBuild(Scene& scene) : scene_(scene) {}
    Scene& scene() const { return scene_; }
    // fraction 0..1 of the build; the load reports it as 0..0.9.
    void SetProgress(float fraction);
    float progress() const { return progress_; }

private:
    Scene& scene_;
    float progress_ = 0;
};

// The running load of one scene: progress from 0 to 0.9 while it builds, isDone once it
// was built and every new component has had Start. A failed load never reports done.
class AsyncOperation {
public:
    struct State {
        float progress = 0;
        bool isDone = false;
        Scene* scene = nullptr;
    };
    AsyncOperation() : state_(std::make_shared<State>()) {}
    explicit AsyncOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    float progress() const { return state_->progress; }
    bool isDone() const { return state_->isDone; }
    Scene* scene() const { return state_->scene; }

private:
    std::shared_ptr<State> state_;
};

// Scenes registered by name and build index, each with a builder that creates its objects.
// A builder may be a routine that yields between batches so the load spreads over frames.
class SceneLoader {
public:
    using Builder = std::function<Routine(SceneBuild&)>;
    using SimpleBuilder = std::function<void(Scene&)>;

    SceneLoader(World& world, RoutineScheduler& routines) : world_(world), routines_(routines) {}

    void Register(std::string name, int buildIndex, Builder builder);
    void Register(std::string name, int buildIndex, SimpleBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // The registered scene's name at a build index, empty when there is none.
    std::string NameOf(int buildIndex) const;
    int registeredCount() const { return int(registry_.size()); }

    AsyncOperation Load(std::string_view name, LoadSceneMode mode);
    AsyncOperation Load(int buildIndex, LoadSceneMode mode);
    // Frame phase 8: activates the scenes whose builders have finished, in request order.
    void ActivateFinished();
    bool loading() const { return !pending_.empty(); }

    // Raised when a load is asked for (its scene exists, empty) and when it is active.
    Event<Scene&, LoadSceneMode> loadStarted;
    Event<Scene&, LoadSceneMode> sceneLoaded;

private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    struct Pending {
        std::shared_ptr<AsyncOperation::State> op;
        Scene* scene;
        LoadSceneMode mode;
        std::unique_ptr<SceneBuild> build;
        bool built = false;
    };
    AsyncOperation Start(const Entry& entry, LoadSceneMode mode);
    static Routine RunBuilder(Builder builder, std::shared_ptr<Pending> load);

    World& world_;
    RoutineScheduler& routines_;
    std::vector<Entry> registry_;
    std::vector<std::shared_ptr<Pending>> pending_;
};

// The game's view of the current engine's scene loader.
class SceneManager {
public:
    static AsyncOperation LoadSceneAsync(std::string_view name,
                                         LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadSceneAsync(int buildIndex,
                                         LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* GetActiveScene();
    // A loaded scene by name (the first one when it is loaded twice), or null.
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Event<Scene&, LoadSceneMode>& sceneLoaded();
};

}  // namespace engine
