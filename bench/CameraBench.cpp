// The camera and timeline speed target: resolving the cameras (a brain blending between a
// chase camera, a dolly on auto-dolly, an orbit and plain shots) and a timeline of 20
// tracks playing on top of it cost at most 0.1 ms a frame between them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ChaseCamera.h"
#include "engine/camera/DollyCamera.h"
#include "engine/camera/DollyPath.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/Letterbox.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/timeline/ActivationTrack.h"
#include "engine/timeline/CameraShotTrack.h"
#include "engine/timeline/LetterboxTrack.h"
#include "engine/timeline/SignalTrack.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelinePlayer.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/timeline/TransformTrack.h"

namespace {

using namespace engine;

// Rides the target round a circle and switches the live shot every half second, so every
// frame has a moving target and most frames a blend.
class Director : public Component {
public:
    // The target and at least one shot must be set before the first Update, which dereferences one
    // and takes a remainder by the count of the other.
    Transform* target = nullptr;
    std::vector<VirtualCamera*> shots;
    float t = 0;
    void Update() override {
        t += Time::deltaTime();
        target->SetPosition({std::cos(t * 0.3f) * 80, 2, std::sin(t * 0.3f) * 80});
        // Yaw is minus the path angle, which keeps +Z along the direction of travel: at t = 0 the
        // target is at (80, 2, 0), heading for +Z with no turn.
        target->SetRotation(Math::Euler(0, -t * 0.3f * Math::Rad2Deg, 0));
        if (Time::frameCount() % 30 == 0)
            shots[std::size_t(Time::frameCount() / 30) % shots.size()]->Prioritize();
    }
};

struct Rig {
    Transform* target;
    std::vector<VirtualCamera*> shots;
};

// The Director gets its own copy of the shot list, so a caller may ignore the returned Rig. The
// order of the push_back calls is the order in which the shots go live.
Rig BuildCameras() {
    GameObject& bike = GameObject::Create("Bike");
    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    // A one-second blend outlasts the half second between switches, so the next shot is picked
    // before the last blend has run its course.
    camera.AddComponent<CameraBrain>().defaultBlend = {EaseCurve::EaseInOut, 1};
    Rig rig{&bike.transform(), {}};

    auto& chase = GameObject::Create("Chase").AddComponent<ChaseCamera>();
    chase.follow = &bike.transform();
    rig.shots.push_back(&chase);

    DollyPath& path = GameObject::Create("Path").AddComponent<DollyPath>();
    std::vector<Vector3> points;
    // Ten points about a tenth of a turn apart ring the origin at radius 90, outside the target's
    // circle of 80; looping joins the last to the first.
    for (int i = 0; i < 10; ++i)
        points.push_back({std::cos(float(i) * 0.628f) * 90, 8, std::sin(float(i) * 0.628f) * 90});
    path.looped = true;
    path.SetWaypoints(points);
    auto& dolly = GameObject::Create("Dolly").AddComponent<DollyCamera>();
    dolly.path = &path;
    dolly.autoDolly = true;
    dolly.follow = dolly.lookAt = &bike.transform();
    rig.shots.push_back(&dolly);

    auto& orbit = GameObject::Create("Orbit").AddComponent<FreeLookCamera>();
    orbit.follow = &bike.transform();
    orbit.xAxis.inputAxisValue = 0.2f;
    rig.shots.push_back(&orbit);

    for (int i = 0; i < 9; ++i) {
        // The camera-shot tracks in TwentyTracks refer to Shot0 to Shot8 by path, so these names
        // and those must change together.
        auto& shot = GameObject::Create("Shot" + std::to_string(i)).AddComponent<VirtualCamera>();
        shot.transform().SetPosition({float(i) * 20 - 80, 15, -100});
        shot.lookAt = &bike.transform();
        shot.aimDamping = 0.3f;
        rig.shots.push_back(&shot);
    }
    auto& director = GameObject::Create("Director").AddComponent<Director>();
    director.target = rig.target;
    director.shots = rig.shots;
    return rig;
}

// Six activation tracks, seven transform tracks, four signal tracks, two camera-shot tracks
// and a letterbox track.
std::shared_ptr<TimelineAsset> TwentyTracks(Transform& stage) {
    auto asset = std::make_shared<TimelineAsset>("Bench");
    // At 1/60 s a frame the end is sixty million frames away, so the player does not reach it
    // while being timed.
    asset->SetDuration(1e6);
    for (int i = 0; i < 6; ++i) {
        std::string name = "Prop" + std::to_string(i);
        GameObject::Create(name, &stage);
        auto& track = asset->AddTrack<ActivationTrack>(name, name);
        // Each clip lasts 1.5 s and starts 3 s after the one before, so a prop is on half the
        // time. The 0.1 s shift per track spreads the switches over different frames.
        for (int k = 0; k < 20; ++k) track.AddClip(k * 3.0 + i * 0.1, 1.5);
    }
    for (int i = 0; i < 7; ++i) {
        std::string name = "Drone" + std::to_string(i);
        GameObject::Create(name, &stage);
        auto& track = asset->AddTrack<TransformTrack>(name, name);
        for (int k = 0; k < 8; ++k) {
            double t = k * 7.0;
            track.AddPositionKey(t, {float(k), float(i), 0}, EaseCurve::EaseInOut);
            track.AddEulerKey(t, {0, float(k) * 40, 0});
            track.AddScaleKey(t, Vector3(1 + 0.1f * float(k)));
        }
    }
    for (int i = 0; i < 4; ++i) {
        auto& track = asset->AddTrack<SignalTrack>("Cues" + std::to_string(i));
        for (int k = 0; k < 200; ++k) track.AddSignal(k * 0.25 + i * 0.05, "cue");
    }
    for (int i = 0; i < 2; ++i) {
        auto& track = asset->AddTrack<CameraShotTrack>("Shots" + std::to_string(i));
        // A shot lasts 4.5 s but the next starts after 4 s, so neighbours overlap by half a
        // second. Track 1 starts at 40 s, during track 0's last shot (36 to 40.5 s), whose k = 9
        // wraps round to Shot0.
        for (int k = 0; k < 10; ++k)
            track.AddShot("/Shot" + std::to_string((k + i) % 9), k * 4.0 + i * 40, 4.5);
    }
    asset->AddTrack<LetterboxTrack>("Bars").AddClip(0, 1e5);
    return asset;
}

void BM_CameraResolution(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine e({.headless = true, .fixedFrameTime = 1.0f / 60});
    e.AddSystem<CameraSystem>();
    BuildCameras();
    e.Step();
    for (auto _ : state) e.Step();
}
BENCHMARK(BM_CameraResolution)->Unit(benchmark::kMicrosecond);

void BM_CamerasAndTwentyTrackTimeline(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    Engine e({.headless = true, .fixedFrameTime = 1.0f / 60});
    e.AddSystem<TimelineSystem>();
    e.AddSystem<CameraSystem>();
    BuildCameras();
    GameObject::Create("Bars").AddComponent<Letterbox>();
    GameObject& stage = GameObject::Create("Stage");
    // The asset is built first, as the constructor's argument, so the props and drones already
    // stand under the stage when the player is made.
    auto& player = stage.AddComponent<TimelinePlayer>(TwentyTracks(stage.transform()));
    int cues = 0;
    player.signalFired.AddListener([&](const std::string&) { ++cues; });
    player.Play();
    e.Step();
    for (auto _ : state) e.Step();
    // A player that had stopped would leave little but the cameras being timed, so the result is
    // rejected.
    if (player.asset()->tracks().size() != 20 || !player.isPlaying())
        state.SkipWithError("the timeline is not playing its 20 tracks");
    // A plain total, not a rate: it grows with the number of frames run until the last signal, at
    // 49.9 s, has passed.
    state.counters["cues"] = double(cues);
}
BENCHMARK(BM_CamerasAndTwentyTrackTimeline)->Unit(benchmark::kMicrosecond);

}  // namespace
