/*
 * Points the cameras of the count-down's cut scene at the bike, finding the cut scene on its own
 * object on first need and keeping the handle for later calls.
 */
#include "game/gameplay/CountDown.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "game/gameplay/CutScene.h"
#include "game/player/PlayerVehicle.h"

using namespace engine;

CutScene* CountDown::GetCutScene() {
    if (!cutScene) cutScene = GetComponent<CutScene>();
    return cutScene.TryGet();
}

void CountDown::InitCountDown(PlayerVehicle& vehicle) {
    CutScene* scene = GetCutScene();
    if (!scene) {
        Log::Warning("CountDown on '" + gameObject().name() + "' has no cut scene");
        return;
    }
    // The aim is set only during this call, so a different bike needs another call.
    for (const Ref<VirtualCamera>& camera : scene->VCams())
        if (VirtualCamera* c = camera.TryGet()) c->lookAt = &vehicle.transform();
}
