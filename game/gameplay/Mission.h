#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshCollider;
class Rigidbody;
class Transform;
class WaypointPath;
}  // namespace engine

class CutScene;
class FinishPoint;
class Objective;
class StartingPoint;

// A level: a subtree of its mode's gameplay scene holding the course, the spawn and finish
// points, the intro cut scene and the goals (objectives made of sub-objectives). Content
// completes sub-objectives; completion climbs to the mission, which raises
// onMissionComplete after its delay.
class Mission : public engine::Component {
public:
    struct Event {
        engine::Event<> onMissionStart;
        engine::Event<> onMissionFail;  // declared for content; the game never raises it
        engine::Event<> onMissionComplete;
    };

    std::vector<engine::Ref<Objective>> objectives;
    std::vector<engine::Ref<engine::MeshCollider>> rampCollider;
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    engine::Ref<CutScene> cutScene;
    bool complete = false;
    int missionNo = 0;
    float completeDelay = 2;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> primaryObjsContainer;
    engine::Ref<engine::Transform> ramp;
    engine::Ref<StartingPoint> startingPoint;
    engine::Ref<FinishPoint> finishPoint;
    Event events;
    bool completed = false;

    int TotalObjs() const;
    int RemainingObjs() const;
    Event& Events() { return events; }
    bool Completed() const { return completed; }
    void SetCompleted(bool value) { completed = value; }
    engine::Transform* SpawnPoint() const;
    int MissionNo() const { return missionNo; }
    void SetMissionNo(int value) { missionNo = value; }
    FinishPoint* GetFinishPoint() const;
    StartingPoint* GetStartingPoint() const;
    CutScene* GetCutScene() const;
    void SetCutScene(CutScene* scene);

    void CheckStatus();
    // Once per run: after completeDelay (PlayerConfiguration.levelCompleteDelay when not
    // positive) onMissionComplete is raised; forced, every objective is completed first.
    void CompleteMission(bool forceComplete);
    // Off while the bike rides a scripted route: the course's bodies freeze and its ramps
    // stop colliding.
    void SetActiveRampColliders(bool setActive);
    // A mission without a cut scene calls onEnd on the next frame, as if it was skipped.
    void InitCutScene(std::function<void()> onStart, std::function<void()> onEnd);
    void AssignRout(engine::WaypointPath& path);
    void SetPathSpeed(float speed);

    void Awake() override;
    void Start() override;

private:
    engine::Routine C_CompleteMission(bool forceComplete);

    std::vector<engine::Ref<engine::Rigidbody>> kinematicOnCreation_;
};
