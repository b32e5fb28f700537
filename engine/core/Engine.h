#pragma once

#include <memory>
#include <vector>

#include "engine/core/Invoker.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {

// A platform service that takes part in the frame: input, physics, animation, rendering.
// The engine calls the hooks of every system in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}               // phase 1: platform events, posted callbacks
    virtual void PhysicsStep(float /*dt*/) {}  // phase 3: after FixedUpdate, once a fixed step
    virtual void Animate() {}                  // phase 5: animation and the IK pass
    virtual void Render() {}                   // phase 7: cameras, scene, UI
    virtual void EndFrame() {}                 // phase 8: after release and scene activation
};

struct EngineOptions {
    bool headless = false;
    float fixedFrameTime = 0;  // seconds per frame; 0 follows the wall clock
    long maxFrames = 0;        // 0: no limit
    double maxSeconds = 0;     // unscaled game time; 0: no limit
};

// The frame loop and the services every component relies on. One engine exists at a time;
// the statics of the game's API (GameObject::Create, SceneManager, Time) act on it.
class Engine {
public:
    static constexpr int maxFixedStepsPerFrame = 8;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // One frame, in the order of engine/core/README.md.
    void Step();
    // Frames until Quit or a limit of the options; then OnApplicationQuit on every
    // component. Returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }
    const EngineOptions& options() const { return options_; }

    World& world() { return world_; }
    RoutineScheduler& routines() { return routines_; }
    Invoker& invoker() { return invoker_; }
    SceneLoader& scenes() { return scenes_; }

private:
    float NextFrameTime();

    EngineOptions options_;
    Invoker invoker_;
    RoutineScheduler routines_;
    World world_;
    SceneLoader scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    double lastClock_ = -1;
};

class Application {
public:
    // Finishes the frame, calls OnApplicationQuit everywhere and exits with the code.
    static void Quit(int exitCode = 0);
    static bool isHeadless();
};

}  // namespace engine
