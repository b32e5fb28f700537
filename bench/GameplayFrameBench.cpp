// One frame of a run against the 1 ms budget: the whole headless frame (the game's
// components, the physics step and its reports, the systems a headless run has besides the
// renderer) with the controller handing the bike over, a catalogue bike under full throttle
// along a long straight, and its magnet on for the whole ride. The course holds 500 coins,
// 50 barrels (every fifth in the bike's lane) and death zones under the road; the same ride
// with none of them is the comparison.
//
// A coin the magnet pulled in flies at the settings' speed (20 m/s) and a bike at full speed
// is faster: one that missed the bike chases it for the rest of the ride, its collider moved
// every frame. The coins-in-flight cases put that many coins on such a chase from the start
// (the bike alone otherwise), so their cost is measured on its own.
//
// Each repetition rides the same 20 s from the same start, and the ride is deterministic:
// the frames measured are the same frames. Every frame's CPU time (this thread) is kept, for
// the mean and the 99th percentile; the counters say what the ride did, so a course that no
// longer rides as it did (the bike stopped by a barrel, the magnet pulling nothing) shows
// in the figures.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/LetterboxSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/MainThreadSystem.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/level/DeathTrigger.h"
#include "game/level/ExplodableBarrel.h"
#include "game/level/PickupCoin.h"
#include "game/player/VehicleTemplates.h"
#include "tests/game/gameplay/ControllerFixture.h"

namespace {

using engine::GameObject;

constexpr int kFrames = 1200;  // 20 s at 60 frames a second
constexpr int kCoins = 500;
constexpr int kBarrels = 50;
constexpr float kRoadPiece = 200;  // long roads are laid in pieces no longer than this
constexpr int kRoadPieces = 5;
constexpr float kRoadWidth = 24;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Layout {
    bool levelObjects = false;  // the coins, barrels and death zones
    int coinsInFlight = 0;      // coins behind the bike already flying after it
};

// The tests' controller (its HUD, cameras, effects and settings) riding the first bike of
// the shipped catalogue instead of the tests' plain one, for the bike's own magnet trigger,
// model and sounds. The tests' road is the first 200 m; the straight goes on from there.
class Course : public ControllerTest {
public:
    explicit Course(Layout layout) {
        engine->AddSystem<engine::MainThreadSystem>();
        engine->AddSystem<engine::AnimationSystem>();
        engine->AddSystem<engine::AudioSystem>(true);
        engine->AddSystem<engine::TimelineSystem>();
        engine->AddSystem<engine::CameraSystem>();
        engine->AddSystem<engine::LetterboxSystem>();
        engine->AddSystem<engine::UiSystem>();
        settings->VehicleProperties().vehiclesData.front().playerVehicle = "Vehicle_1";
        RegisterVehicleTemplates();

        for (int i = 1; i < kRoadPieces; ++i) {
            GameObject& road = GameObject::Create("Road");
            road.transform().SetPosition({0, -0.5f, kRoadPiece * (float(i) + 0.5f)});
            road.AddComponent<engine::BoxCollider>().SetSize({kRoadWidth, 1, kRoadPiece});
        }
        if (layout.levelObjects) {
            PlaceCoins(kCoins, 15, 1);
            PlaceBarrels();
            PlaceDeathZones();
        }

        controller = &StartController();
        // The magnet stays on the whole ride.
        controller->maganetTime = 1e6f;
        engine::Input::SetKey(engine::Key::W, true);
        // The bike takes the player's keys 3 s after its start; the measured frames begin
        // with the bike setting off.
        RunFor(3.05);
        startZ = Vehicle(*controller).transform().position().z;
        // Far enough behind that the bike, once off, stays ahead of them.
        PlaceCoins(layout.coinsInFlight, -150 - 0.2f * float(layout.coinsInFlight), 0.2f);
        for (std::size_t i = coins.size() - std::size_t(layout.coinsInFlight); i < coins.size();
             ++i)
            coins[i]->magnetMove = true;
    }

    void Step() { engine->Step(); }

    // What the ride did, as counters.
    void Report(benchmark::State& state) {
        PlayerVehicle& bike = Vehicle(*controller);
        state.counters["coins"] = double(Run().coins);
        // Pulled in but not yet caught: a coin behind a bike faster than its flight chases
        // it for the rest of the ride.
        state.counters["coins_flying"] = double(std::count_if(
            coins.begin(), coins.end(), [](const auto& c) { return c && c->magnetMove; }));
        state.counters["barrels_exploded"] = double(std::count_if(
            barrels.begin(), barrels.end(), [](const auto& b) { return !b || b->exploded; }));
        state.counters["deaths"] = double(Run().deathTriggerCount);
        state.counters["ridden_m"] = double(bike.transform().position().z - startZ);
        state.counters["end_kmh"] = double(bike.Speed());
        state.counters["magnet_on"] = bike.magnet->gameObject().activeInHierarchy() ? 1 : 0;
    }

private:
    void TestBody() override {}

    // Five lanes 2.5 m apart, from z = from on, each coin that much further: all of them
    // within the magnet's reach of a bike on the centre line.
    void PlaceCoins(int count, float from, float metresPerCoin) {
        for (int i = 0; i < count; ++i) {
            GameObject& o = GameObject::Create("Coin");
            o.transform().SetPosition(
                {float(i % 5 - 2) * 2.5f, 1, from + metresPerCoin * float(i)});
            auto& trigger = o.AddComponent<engine::SphereCollider>();
            trigger.SetRadius(0.5f);
            trigger.SetIsTrigger(true);
            GameObject& model = GameObject::Create("gfx", &o.transform());
            PickupCoin& coin = o.AddComponent<PickupCoin>();
            coin.gfx = model;
            coins.emplace_back(coin);
        }
    }

    // Loose barrels every 12 m, every fifth in the bike's lane, the others beside it (near
    // enough for a blast to throw them), each with its broken model and its blast.
    void PlaceBarrels() {
        for (int i = 0; i < kBarrels; ++i) {
            const float x = i % 5 == 0 ? 0.0f : float(i % 2 ? 1 : -1) * float(3 + i % 4);
            GameObject& o = GameObject::Create("Barrel");
            o.transform().SetPosition({x, 0.6f, 40 + 12 * float(i)});
            o.AddComponent<engine::BoxCollider>().SetSize({0.8f, 1.2f, 0.8f});
            o.AddComponent<engine::Rigidbody>().SetMass(15);
            GameObject& broken = GameObject::Create("Broken", &o.transform());
            broken.SetActive(false);
            engine::ParticleSystem& blast = Effect("Blast");
            blast.transform().SetParent(&o.transform());
            blast.transform().SetLocalPosition({0, 0, 0});
            ExplodableBarrel& barrel = o.AddComponent<ExplodableBarrel>();
            barrel.destroyedBarrel = broken;
            barrel.explosionEffect = blast;
            barrels.emplace_back(barrel);
        }
    }

    // Wide zones well below the road, along its whole length.
    void PlaceDeathZones() {
        for (int i = 0; i < kRoadPieces; ++i) {
            GameObject& o = GameObject::Create("Death Zone");
            o.transform().SetPosition({0, -30, kRoadPiece * float(i)});
            o.AddComponent<engine::BoxCollider>().SetSize({80, 2, kRoadPiece});
            o.AddComponent<DeathTrigger>();
        }
    }

    ControllerManager* controller = nullptr;
    std::vector<engine::Ref<PickupCoin>> coins;
    std::vector<engine::Ref<ExplodableBarrel>> barrels;
    float startZ = 0;
};

void BM_GameplayFrame(benchmark::State& state, Layout layout) {
    Course course(layout);
    std::vector<double> frames;
    frames.reserve(kFrames);
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        course.Step();
        frames.push_back(ThreadCpuSeconds() - start);
    }
    course.Report(state);
    const auto meanOf = [](auto first, auto last) {
        return std::accumulate(first, last, 0.0) / double(last - first);
    };
    // The last second alone: what the coins still flying after the bike have come to cost.
    state.counters["last_s_mean_us"] = meanOf(frames.end() - 60, frames.end()) * 1e6;
    const double mean = meanOf(frames.begin(), frames.end());
    std::sort(frames.begin(), frames.end());
    const auto percentile = [&](double p) {
        return frames[std::min(frames.size() - 1, std::size_t(p * double(frames.size())))];
    };
    state.counters["mean_us"] = mean * 1e6;
    state.counters["p50_us"] = percentile(0.50) * 1e6;
    state.counters["p99_us"] = percentile(0.99) * 1e6;
    state.counters["max_us"] = frames.back() * 1e6;
}
BENCHMARK_CAPTURE(BM_GameplayFrame, course, Layout{.levelObjects = true})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameplayFrame, no_level_objects, Layout{})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameplayFrame, coins_in_flight_100, Layout{.coinsInFlight = 100})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameplayFrame, coins_in_flight_400, Layout{.coinsInFlight = 400})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
