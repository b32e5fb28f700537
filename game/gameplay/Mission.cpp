#include "game/gameplay/Mission.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/WaypointPath.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/CutScene.h"
#include "game/gameplay/FinishPoint.h"
#include "game/gameplay/Objective.h"
#include "game/gameplay/StartingPoint.h"

using namespace engine;

int Mission::TotalObjs() const {
    return int(objectives.size());
}

int Mission::RemainingObjs() const {
    return int(std::count_if(objectives.begin(), objectives.end(),
                             [](const Ref<Objective>& o) { return !o || !o->Completed(); }));
}

Transform* Mission::SpawnPoint() const {
    return spawnPoint.TryGet();
}

FinishPoint* Mission::GetFinishPoint() const {
    return finishPoint.TryGet();
}

StartingPoint* Mission::GetStartingPoint() const {
    return startingPoint.TryGet();
}

CutScene* Mission::GetCutScene() const {
    return cutScene.TryGet();
}

void Mission::SetCutScene(CutScene* scene) {
    cutScene = scene;
}

void Mission::Awake() {
    GameObject& self = gameObject();
    rampCollider.clear();
    // Only the colliders that take part now: a switched-off one stays off when the ramps
    // come back after a scripted route.
    for (MeshCollider* collider : self.GetComponentsInChildren<MeshCollider>())
        if (collider->enabled()) rampCollider.emplace_back(collider);
    rigidbodies.clear();
    kinematicOnCreation_.clear();
    for (Rigidbody* body : self.GetComponentsInChildren<Rigidbody>()) {
        rigidbodies.emplace_back(body);
        if (body->isKinematic()) kinematicOnCreation_.emplace_back(body);
    }
    cutScene = self.GetComponentInChildren<CutScene>(true);
    objectives.clear();
    if (Transform* container = primaryObjsContainer.TryGet())
        for (Objective* objective :
             container->gameObject().GetComponentsInChildren<Objective>(true))
            objectives.emplace_back(objective);
}

void Mission::Start() {
    for (const Ref<Objective>& objective : objectives)
        if (Objective* o = objective.TryGet())
            o->Events().onObjectiveComplete.AddListener(*this, [this] { CheckStatus(); });
    events.onMissionStart.Invoke();
}

void Mission::CheckStatus() {
    for (const Ref<Objective>& objective : objectives)
        if (!objective || !objective->Completed()) return;
    CompleteMission(false);
}

void Mission::CompleteMission(bool forceComplete) {
    if (completed) return;
    // The routine marks the mission completed as its first step; when it cannot start (the
    // mission's object is inactive, which the engine logs) the completion is not lost.
    StartRoutine(C_CompleteMission(forceComplete));
}

Routine Mission::C_CompleteMission(bool forceComplete) {
    completed = true;
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        controller->EndingDrift();
    const float delay =
        completeDelay > 0
            ? completeDelay
            : GameSettings::Instance().Configuration().playerConfig.levelCompleteDelay;
    co_await WaitForSeconds(delay);
    if (forceComplete)
        for (const Ref<Objective>& objective : objectives)
            if (Objective* o = objective.TryGet()) o->CompleteObjective(true);
    events.onMissionComplete.Invoke();
}

void Mission::SetActiveRampColliders(bool setActive) {
    // Bodies that were kinematic from the start (moving platforms) stay kinematic when the
    // course comes back to life; only the ones the route froze become dynamic again.
    for (const Ref<Rigidbody>& body : rigidbodies) {
        Rigidbody* b = body.TryGet();
        if (!b) continue;
        const bool kinematicByDesign =
            std::find(kinematicOnCreation_.begin(), kinematicOnCreation_.end(), body) !=
            kinematicOnCreation_.end();
        b->SetIsKinematic(!setActive || kinematicByDesign);
    }
    for (const Ref<MeshCollider>& collider : rampCollider)
        if (MeshCollider* c = collider.TryGet()) c->SetEnabled(setActive);
}

void Mission::InitCutScene(std::function<void()> onStart, std::function<void()> onEnd) {
    CutScene* scene = cutScene.TryGet();
    if (!scene) {
        // Without an intro the run would wait for an end that never comes: go on as if
        // it had been skipped, on the next frame, once the caller has finished setting up.
        Log::Warning("Mission '" + gameObject().name() +
                     "' has no cut scene; the intro is skipped");
        if (onEnd) Invoke("InitCutScene", 0, std::move(onEnd));
        return;
    }
    if (onStart) scene->Events().onCutSceneStart.AddListener(std::move(onStart));
    if (onEnd) scene->Events().onCutSceneEnded.AddListener(std::move(onEnd));
    scene->gameObject().SetActive(true);
    scene->Play();
}

void Mission::AssignRout(WaypointPath& path) {
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        controller->AssignRout(path);
}

void Mission::SetPathSpeed(float speed) {
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        controller->SetPathSpeed(speed);
}
