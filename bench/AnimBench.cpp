// The animation system's speed target: ten riders on their bikes, each evaluated (a blend
// of two clips) and then placed by IK (hands on the grips, feet on the pegs, head looking
// ahead), within 0.3 ms a frame; the same riders dressed (their figure's parts placed for
// the renderer, as its collect pass reads them); and ten walkers on their capsules.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/FigureRenderer.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/anim/RiderBuilder.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

// What the rider's IK component does every pass: four limbs and the look-at.
class RiderIk : public Component {
public:
    Transform* grips[2] = {};
    Transform* pegs[2] = {};
    Transform* look = nullptr;
    void OnAnimatorIK(int) override {
        auto& a = *GetComponent<Animator>();
        const IkGoal hands[] = {IkGoal::LeftHand, IkGoal::RightHand};
        const IkGoal feet[] = {IkGoal::LeftFoot, IkGoal::RightFoot};
        for (int i = 0; i < 2; ++i) {
            a.SetIKPosition(hands[i], grips[i]->position());
            a.SetIKRotation(hands[i], grips[i]->rotation());
            a.SetIKPositionWeight(hands[i], 1);
            a.SetIKRotationWeight(hands[i], 1);
            a.SetIKPosition(feet[i], pegs[i]->position());
            a.SetIKPositionWeight(feet[i], 1);
        }
        a.SetLookAtPosition(look->position());
        a.SetLookAtWeight(1);
    }
};

// Leans the riders and turns their handlebars, so every frame has new work.
class Steering : public Component {
public:
    std::vector<Animator*> riders;
    std::vector<Transform*> bars;
    float t = 0;
    void Update() override {
        t += 1.0f / 60;
        for (std::size_t i = 0; i < riders.size(); ++i) {
            const float s = std::sin(t * 2 + float(i));
            riders[i]->SetFloat("lean", 0.6f * s);
            riders[i]->SetFloat("speed", 20);
            bars[i]->SetLocalRotation(Math::Euler(0, 25 * s, 0));
        }
    }
};

// dressed: riders with their figure's parts; collected: and each part's world matrix read
// every frame, as the renderer's collect pass does.
void RidersWithIk(benchmark::State& state, bool dressed, bool collected) {
    Log::SetEchoToStderr(false);
    Engine e({.headless = true, .fixedFrameTime = 1.0f / 60});
    e.AddSystem<AnimationSystem>();
    auto controller = AnimationAssets::LoadController("Rider");
    if (!controller) {
        state.SkipWithError("the Rider controller did not load");
        return;
    }
    auto& steering = GameObject::Create("Steering").AddComponent<Steering>();
    const int riders = int(state.range(0));
    std::vector<const FigureRenderer*> figures;
    for (int i = 0; i < riders; ++i) {
        GameObject& bike = GameObject::Create("Bike");
        bike.transform().SetPosition({float(i) * 3, 0, 0});
        GameObject& bar = GameObject::Create("Handlebar", &bike.transform());
        bar.transform().SetLocalPosition({0, 1.05f, 0.55f});
        auto point = [](const char* name, Transform* parent, Vector3 at) {
            GameObject& o = GameObject::Create(name, parent);
            o.transform().SetLocalPosition(at);
            return &o.transform();
        };
        GameObject& rider = dressed
                                ? BuildRider(&bike.transform(), RiderLook::BlackGreen(), "Rider")
                                : HumanoidSkeleton::Build("Rider", &bike.transform());
        auto& ik = rider.AddComponent<RiderIk>();
        ik.grips[0] = point("LeftGrip", &bar.transform(), {-0.33f, 0, 0});
        ik.grips[1] = point("RightGrip", &bar.transform(), {0.33f, 0, 0});
        ik.pegs[0] = point("LeftPeg", &bike.transform(), {-0.17f, 0.4f, 0});
        ik.pegs[1] = point("RightPeg", &bike.transform(), {0.17f, 0.4f, 0});
        ik.look = point("Ahead", &bike.transform(), {0, 1.4f, 10});
        steering.riders.push_back(dressed ? rider.GetComponent<Animator>()
                                          : &rider.AddComponent<Animator>(controller));
        steering.bars.push_back(&bar.transform());
        if (collected) figures.push_back(rider.GetComponent<FigureRenderer>());
    }
    e.Step();
    float sink = 0;
    for (auto _ : state) {
        e.Step();
        // What the renderer's collect pass asks of each part every frame.
        for (const FigureRenderer* figure : figures)
            for (const FigureRenderer::Part& part : figure->parts())
                sink += part.renderer->transform().localToWorldMatrix()[3][1];
    }
    benchmark::DoNotOptimize(sink);
    state.counters["us_per_rider"] = benchmark::Counter(
        double(riders), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

void BM_TenRidersWithIk(benchmark::State& state) {
    RidersWithIk(state, false, false);
}
BENCHMARK(BM_TenRidersWithIk)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_TenDressedRidersWithIk(benchmark::State& state) {
    RidersWithIk(state, true, false);
}
BENCHMARK(BM_TenDressedRidersWithIk)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_TenDressedRidersWithIkCollected(benchmark::State& state) {
    RidersWithIk(state, true, true);
}
BENCHMARK(BM_TenDressedRidersWithIkCollected)->Arg(10)->Unit(benchmark::kMicrosecond);

// Walkers going round in circles on flat ground, each frame's capsule sweeps and animation.
class Circling : public Component {
public:
    std::vector<ThirdPersonCharacter*> walkers;
    float t = 0;
    void Update() override {
        t += 1.0f / 60;
        for (std::size_t i = 0; i < walkers.size(); ++i)
            walkers[i]->SetMoveInput({std::sin(t + float(i)), std::cos(t + float(i))});
    }
};

void BM_TenWalkers(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine e({.headless = true, .fixedFrameTime = 1.0f / 60});
    e.AddSystem<PhysicsSystem>();
    e.AddSystem<AnimationSystem>();
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({400, 1, 400});
    auto& circling = GameObject::Create("Circling").AddComponent<Circling>();
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        ThirdPersonCharacter& w = BuildWalker(nullptr, RiderLook::RedWhite());
        w.Teleport({float(i) * 4, 0, 0}, Math::Identity());
        circling.walkers.push_back(&w);
    }
    e.Step();
    for (auto _ : state) e.Step();
    state.counters["us_per_walker"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TenWalkers)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
