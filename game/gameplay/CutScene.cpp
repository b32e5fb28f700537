#include "game/gameplay/CutScene.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/timeline/TimelinePlayer.h"

using namespace engine;

std::vector<Ref<VirtualCamera>>& CutScene::VCams() {
    if (vCams.empty())
        if (Transform* container = vCamsContainer.TryGet())
            for (VirtualCamera* camera :
                 container->gameObject().GetComponentsInChildren<VirtualCamera>(true))
                vCams.emplace_back(camera);
    return vCams;
}

void CutScene::SetVCams(std::vector<Ref<VirtualCamera>> cameras) {
    vCams = std::move(cameras);
}

void CutScene::Awake() {
    director = GetComponent<TimelinePlayer>();
    TimelinePlayer* player = director.TryGet();
    if (!player) {
        Log::Warning("CutScene on '" + gameObject().name() + "' has no timeline player");
        return;
    }
    player->played.AddListener(*this, [this] { events.onCutSceneStart.Invoke(); });
    player->paused.AddListener(*this, [this] { events.onCutScenePause.Invoke(); });
    player->stopped.AddListener(*this, [this] { OnCutSceneEnded(); });
    player->Play();
}

void CutScene::Play() {
    if (TimelinePlayer* player = director.TryGet()) player->Play();
}

void CutScene::Skip() {
    TimelinePlayer* player = director.TryGet();
    if (!player) return;
    player->SetTime(player->duration());
    // A timeline that holds its last frame does not stop at its end by itself; a skip
    // must still end the cut scene.
    if (player->state() != PlayState::Stopped) player->Skip();
}

void CutScene::OnCutSceneEnded() {
    // A stop caused by switching the object off (the player stops with it) leaves the
    // object off: turning it back on from inside its own deactivation would fight the
    // caller.
    if (disableOnComplete) gameObject().SetActive(false);
    events.onCutSceneEnded.Invoke();
}
