#include "game/gameplay/CheckPoint.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"

using namespace engine;

void CheckPoint::OnTriggerEnter(Collider& other) {
    if (!other.transform().root().gameObject().CompareTag("Player")) return;
    if (!spawnPoint) {
        // Taking none as the respawn point would lose the one the run has.
        if (!warnedNoSpawnPoint_)
            Log::Warning("CheckPoint '" + gameObject().name() + "' has no spawn point");
        warnedNoSpawnPoint_ = true;
        return;
    }
    GameSettings& settings = GameSettings::Instance();
    GamePlayVariables& run = settings.GameplayVariables();
    // Every collider of the bike enters on its own; the first one moves the respawn point.
    if (run.checkPoint == spawnPoint) return;
    run.checkPoint = spawnPoint;
    if (ControllerManager* controller = ControllerManager::instance.TryGet())
        controller->RunParticles(PickableType::CheckPoint);
    if (SoundManager* sound = SoundManager::instance.TryGet())
        sound->PlaySound(settings.SoundClips().checkPoint);
}
