/*
 * Plays one level without a window, ridden by the autopilot, and reports how the run went. Ride
 * reads the level file, sets the global state the game starts from, and steps the gameplay scene
 * until the mission completes, the tries run out or a time limit passes. It then gathers the
 * unfinished goals, frame times, deaths and coins while the engine still exists. The global state
 * is put back once the engine is gone.
 */
#include "tools/levelcheck/LevelRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/LetterboxSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/MainThreadSystem.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WindowSystem.h"
#include "engine/timeline/TimelineSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Mission.h"
#include "game/gameplay/SubObjective.h"
#include "game/level/LevelObjectFactories.h"
#include "game/level/LevelReader.h"
#include "game/level/PickupCoin.h"
#include "game/player/Autopilot.h"
#include "game/player/AutopilotLine.h"
#include "game/player/PlayerVehicle.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GameScenes.h"

namespace {

// Loading, the count-down and the hand-over take a few seconds; this many is a fault.
constexpr double kHandOverLimit = 30;

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = std::size_t(std::ceil(share * double(values.size())));
    return values[std::min(values.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// The systems the executable runs headless, in its order: the same frame as a play.
void AddSystems(engine::Engine& engine) {
    engine.AddSystem<engine::MainThreadSystem>();
    engine.AddSystem<engine::PhysicsSystem>();
    engine.AddSystem<engine::AnimationSystem>();
    engine.AddSystem<engine::AudioSystem>(true);
    engine.AddSystem<engine::TimelineSystem>();
    engine.AddSystem<engine::CameraSystem>();
    engine.AddSystem<engine::WindowSystem>();
    engine.AddSystem<engine::LetterboxSystem>();
    engine.AddSystem<engine::UiSystem>();
}

}  // namespace

LevelRun::Result LevelRun::Ride() const {
    Result result;
    LevelReader reader(LevelObjectFactories::Game());
    // Read here, apart from the scene's own loading, for the name and par time. A file that fails
    // returns before any global state is changed, so there is nothing to undo.
    const std::optional<LevelFile> file = reader.Load(LevelReader::PathOf(mode, level));
    if (!file) {
        result.why = "the level file does not load";
        result.errors = reader.errors();
        return result;
    }
    result.name = file->name;
    result.parTime = file->parTime;

    // The scene reads every level of the mode: the faults of the others are theirs.
    const std::string path = LevelReader::PathOf(mode, level);
    const std::string label = "Level " + std::to_string(mode) + "-";
    // The closing space keeps level 1 apart from level 10: "Level 1-10 " does not begin with
    // "Level 1-1 ".
    const std::string own = label + std::to_string(level) + " ";
    // The listener refers to locals of this function, so it must be removed before Ride returns.
    const int logId = engine::Log::AddListener([&](engine::LogLevel kind, std::string_view line) {
        // A line belongs to another level if it names a level path other than this one, or starts
        // with this mode's label and a different number. Errors that match neither test are kept.
        const bool another = (line.find("levels/mode") != std::string_view::npos &&
                              line.find(path) == std::string_view::npos) ||
                             (line.rfind(label, 0) == 0 && line.rfind(own, 0) != 0);
        if (kind == engine::LogLevel::Error && !another) result.errors.emplace_back(line);
    });
    auto store = engine::PreferenceStore::OpenInMemory();
    // The run gets a store of its own in memory. Prefs is handed a plain pointer, which is taken
    // back below before the store is destroyed.
    engine::Prefs::Use(store.get());
    GameSettings& settings = GameSettings::Instance();
    settings.Selections().level.SetModeNo(mode);
    settings.Selections().level.SetLevelNo(level);
    settings.Selections().vehicle.SetId(vehicle);
    // A static switch, set before the scene loads and cleared after the run so that it does not
    // leak into later play in this process.
    Autopilot::enabledByCommandLine = true;
    {
        // The inner block ends the engine's life before the preferences and the log listener are
        // detached, so both still serve during shutdown.
        engine::Engine engine(engine::EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
        AddSystems(engine);
        GameScenes::Register(engine.scenes());
        // Loading goes on over the frames stepped below, so the lookups in the loop have to cope
        // with managers that do not exist yet.
        engine::SceneManager::LoadSceneAsync(GamePlayScene::Name(mode));

        std::vector<double> frameMs;
        bool handedOver = false;
        double start = 0;
        for (;;) {
            // Frame cost is measured on the wall clock, while the limits below use game time, so a
            // slow machine does not make a run fail.
            const auto before = std::chrono::steady_clock::now();
            engine.Step();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
                    .count());
            const double now = engine::Time::time();
            ControllerManager* controller = ControllerManager::instance.TryGet();
            GamePlayManager* driver = GamePlayManager::instance.TryGet();
            Mission* mission = driver ? driver->activeMission.TryGet() : nullptr;
            // Runs once, on the first frame the rider has control; the riding time counts from
            // here.
            if (!handedOver && controller && controller->ControlHandedOver()) {
                handedOver = true;
                start = now;
                // The course object under the mission is taken as the sign that the level was
                // built; without it there is nothing to ride.
                result.loaded = mission && mission->transform().Find("Course");
                if (mission)
                    result.coinsPlaced =
                        int(mission->gameObject().GetComponentsInChildren<PickupCoin>(true).size());
                if (!result.loaded) {
                    result.why = "the level's course was not built";
                    break;
                }
            }
            // Stays 0 until the hand-over, so loading and the count-down are not charged to the
            // rider.
            result.seconds = handedOver ? float(now - start) : 0;
            if (PlayerVehicle* bike =
                    controller ? controller->activePlayerVehicle.TryGet() : nullptr)
                if (const Autopilot* pilot = bike->GetComponent<Autopilot>()) {
                    // Keeps the farthest point, so a bike that is set back along the line does not
                    // lower it.
                    result.reached = std::max(result.reached, pilot->distanceAlongLine());
                    if (const AutopilotLine* line = pilot->line.TryGet())
                        result.lineLength = line->Line().length();
                }
            // Tested before the failures, so a mission completed on the very frame a limit passes
            // still counts as completed.
            if (mission && mission->Completed()) {
                result.completed = true;
                break;
            }
            if (controller && controller->gameOver) {
                result.why = "the run failed: out of tries";
                break;
            }
            // At normal speed 30 s of game time are about 1800 frames. This ends a run whose scene
            // never becomes playable, which the par-time check would miss.
            if (!handedOver && now > kHandOverLimit) {
                result.why = "the bike was never handed over to the rider";
                break;
            }
            // With a par time of 40 s and a parLimit of 3, the run is given up after 120 s of
            // riding.
            if (handedOver && result.seconds > parLimit * result.parTime) {
                result.why =
                    "not finished within " + std::to_string(int(parLimit)) + " times the par time";
                break;
            }
        }
        // Done for every outcome of the loop. A goal is named after the object two levels above
        // it, so each one needs a parent and a grandparent.
        if (GamePlayManager* driver = GamePlayManager::instance.TryGet())
            if (Mission* mission = driver->activeMission.TryGet())
                for (SubObjective* goal :
                     mission->gameObject().GetComponentsInChildren<SubObjective>(true))
                    if (!goal->Completed())
                        result.goalsLeft.push_back(goal->transform().parent()->parent()->name() +
                                                   "/" + goal->gameObject().name());
        result.frames = int(frameMs.size());
        // The loop steps and records a frame before it can break, so the divisor is at least 1.
        // Frames spent loading are included.
        result.meanFrameMs =
            std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / double(frameMs.size());
        result.p99FrameMs = Percentile(frameMs, 0.99);
        result.deaths = settings.GameplayVariables().deathTriggerCount;
        result.coins = settings.GameplayVariables().coins;
    }
    // The listener goes last, so errors logged while the engine shut down are in the result too.
    Autopilot::enabledByCommandLine = false;
    engine::Prefs::Use(nullptr);
    engine::Log::RemoveListener(logId);
    return result;
}
