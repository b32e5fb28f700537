#include "engine/core/Engine.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Dispatch.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* current = nullptr;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options), world_(routines_, invoker_), scenes_(world_, routines_) {
    if (current) throw std::logic_error("only one engine may exist at a time");
    current = this;
    Time::Reset();
}

Engine::~Engine() {
    // Objects go first: their OnDisable/OnDestroy may still talk to routines, delayed calls
    // and the systems (a body leaving the physics world).
    world_.Shutdown();
    routines_.Clear();
    invoker_.Clear();
    systems_.clear();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

float Engine::NextFrameTime() {
    if (options_.fixedFrameTime > 0) return options_.fixedFrameTime;
    double now = WallSeconds();
    float dt = lastClock_ < 0 ? 0.0f : float(now - lastClock_);
    lastClock_ = now;
    return dt;
}

void Engine::Step() {
    // 1. Platform events and callbacks posted by other threads.
    Time::BeginFrame(NextFrameTime());
    for (auto& s : systems_) s->BeginFrame();

    // 2. Start for components that have not started.
    world_.RunStarts();

    // 3. Fixed steps from the scaled frame time; none while the time scale is 0.
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= step && steps < maxFixedStepsPerFrame) {
        Time::inFixedStep_ = true;
        world_.RunFixedUpdate();
        for (auto& s : systems_) s->PhysicsStep(float(step));
        routines_.ResumeFixed(Time::frameCount());
        Time::inFixedStep_ = false;
        fixedAccumulator_ -= step;
        ++steps;
    }
    // A frame too long to catch up drops the rest rather than spiral.
    if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);

    // 4. Update; routines; delayed calls and delayed destroys.
    world_.RunUpdate();
    routines_.ResumeFrame(Time::frameCount(), Time::time(), Time::unscaledTime());
    invoker_.RunDue(Time::time(), Time::frameCount());
    world_.RunDelayedDestroys(Time::time());

    // 5. Animation and the IK pass.
    for (auto& s : systems_) s->Animate();

    // 6. LateUpdate sees the animated pose.
    world_.RunLateUpdate();

    // 7. Cameras, scene, UI.
    for (auto& s : systems_) s->Render();

    // 8. Release what was destroyed; activate scenes whose load finished.
    world_.ReleaseDestroyed();
    scenes_.ActivateFinished();
    for (auto& s : systems_) s->EndFrame();
}

int Engine::Run() {
    while (!quit_) {
        Step();
        if (options_.maxFrames > 0 && Time::frameCount() >= options_.maxFrames) break;
        if (options_.maxSeconds > 0 && Time::unscaledTime() >= options_.maxSeconds - 1e-9) break;
    }
    world_.ForEachEnabled(
        [](Component& c) { SafeCall(&c, "OnApplicationQuit", [&c] { c.OnApplicationQuit(); }); });
    return exitCode_;
}

void Engine::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void Application::Quit(int exitCode) {
    Engine::Current().Quit(exitCode);
}
bool Application::isHeadless() {
    return Engine::Current().options().headless;
}

}  // namespace engine
