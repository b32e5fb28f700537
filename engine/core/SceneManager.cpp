/*
 * Loads scenes in two stages. Load creates an empty scene and starts its builder as a routine;
 * ActivateFinished later picks up the builders that have finished and wakes their scenes. The two
 * stages and the routine share one Pending record, and the caller's AsyncOperation reads the same
 * State, so progress written here shows up there. The SceneManager functions forward to the
 * current Engine's loader and world.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneBuild::SetProgress(float fraction) {
    progress_ = std::clamp(fraction, 0.0f, 1.0f);
}

void SceneLoader::Register(std::string name, int buildIndex, Builder builder) {
    // A name has one entry, the latest. Build indices aren't checked: when two names share one,
    // lookups by index take the earlier entry.
    std::erase_if(registry_, [&](const Entry& e) { return e.name == name; });
    registry_.push_back({std::move(name), buildIndex, std::move(builder)});
}

void SceneLoader::Register(std::string name, int buildIndex, SimpleBuilder builder) {
    Register(std::move(name), buildIndex,
             Builder([builder = std::move(builder)](SceneBuild& build) -> Routine {
                 // The builder is a parameter, not a capture: a coroutine copies its parameters
                 // into its frame, while this closure is a temporary that dies when the call ends.
                 return [](SimpleBuilder b, Scene& scene) -> Routine {
                     b(scene);
                     co_return;
                 }(builder, build.scene());
             }));
}

bool SceneLoader::IsRegistered(std::string_view name) const {
    return std::any_of(registry_.begin(), registry_.end(),
                       [&](const Entry& e) { return e.name == name; });
}

std::string SceneLoader::NameOf(int buildIndex) const {
    for (const Entry& e : registry_)
        if (e.buildIndex == buildIndex) return e.name;
    return {};
}

AsyncOperation SceneLoader::Load(std::string_view name, LoadSceneMode mode) {
    for (const Entry& e : registry_)
        if (e.name == name) return Start(e, mode);
    Log::Error("Scene '" + std::string(name) + "' is not registered: nothing was loaded");
    // This default operation stays at progress 0 with a null scene, so waiting for its isDone
    // would never end.
    return AsyncOperation();
}

AsyncOperation SceneLoader::Load(int buildIndex, LoadSceneMode mode) {
    for (const Entry& e : registry_)
        if (e.buildIndex == buildIndex) return Start(e, mode);
    Log::Error("No scene is registered at build index " + std::to_string(buildIndex) +
               ": nothing was loaded");
    return AsyncOperation();
}

// Both parameters are taken by value, so the routine keeps its builder and record alive across
// yields even if the name is registered again meanwhile.
Routine SceneLoader::RunBuilder(Builder builder, std::shared_ptr<Pending> load) {
    co_await builder(*load->build);
    load->built = true;
    load->op->progress = 0.9f;
}

AsyncOperation SceneLoader::Start(const Entry& entry, LoadSceneMode mode) {
    auto load = std::make_shared<Pending>();
    load->op = std::make_shared<AsyncOperation::State>();
    load->scene = &world_.CreateScene(entry.name, entry.buildIndex);
    load->op->scene = load->scene;
    load->mode = mode;
    load->build = std::make_unique<SceneBuild>(*load->scene);
    pending_.push_back(load);
    loadStarted.Invoke(*load->scene, mode);
    // The builder starts inside this call and runs up to its first yield; its objects
    // wait unawakened until the whole scene is built.
    routines_.Start(RunBuilder(entry.builder, load), nullptr, load->scene);
    return AsyncOperation(load->op);
}

void SceneLoader::ActivateFinished() {
    for (auto& load : pending_)
        if (!load->built) load->op->progress = 0.9f * load->build->progress();
    // Activation runs Start, which may request more loads: work on a snapshot.
    auto pending = pending_;
    for (auto& load : pending) {
        if (!load->built) continue;
        // Taken off before the callbacks below, so loading() no longer counts it. Loads they
        // request aren't in the snapshot and wait for the next call.
        std::erase(pending_, load);
        if (load->mode == LoadSceneMode::Single) {
            // Collected first, since UnloadScene erases from the list being walked. If Single
            // loads A and B finish together, A is activated and then unloaded by B.
            std::vector<Scene*> old;
            for (auto& s : world_.scenes())
                if (s.get() != load->scene && s->isLoaded() && !s->isPersistent())
                    old.push_back(s.get());
            for (Scene* s : old) world_.UnloadScene(*s);
        }
        // Comes after unloading, which can clear the active scene, and before activation, so Awake
        // and Start already see the new one.
        if (load->mode == LoadSceneMode::Single || !world_.activeScene())
            world_.SetActiveScene(*load->scene);
        world_.ActivateScene(*load->scene);
        load->op->progress = 1;
        load->op->isDone = true;
        sceneLoaded.Invoke(*load->scene, load->mode);
    }
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Engine::Current().scenes().Load(name, mode);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Engine::Current().scenes().Load(buildIndex, mode);
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Current().world().activeScene();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : Engine::Current().world().scenes())
        if (s->isLoaded() && s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Engine::Current().world().scenes()) n += s->isLoaded() && !s->isPersistent();
    return n;
}

// Uses sceneCount's filter, so 0 to sceneCount() - 1 are valid. With scenes persistent, A,
// unloaded, B, index 1 drops to 0 at A and returns B; a negative index gives null.
Scene* SceneManager::GetSceneAt(int index) {
    for (auto& s : Engine::Current().world().scenes()) {
        if (!s->isLoaded() || s->isPersistent()) continue;
        if (index-- == 0) return s.get();
    }
    return nullptr;
}

Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    return Engine::Current().scenes().sceneLoaded;
}

}  // namespace engine
