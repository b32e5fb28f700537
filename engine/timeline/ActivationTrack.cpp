#include "engine/timeline/ActivationTrack.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/timeline/TimelinePlayer.h"

namespace engine {
namespace {

// While a tree is being destroyed (the player's own, when its object goes with its props)
// its root is already out of its scene, and switching its objects on or off then would
// reach for a scene that no longer holds them.
bool BeingDestroyed(GameObject& object) {
    const GameObject* root = &object.transform().root().gameObject();
    for (const auto& scene : Engine::Current().world().scenes())
        for (const GameObject* r : scene->GetRootGameObjects())
            if (r == root) return false;
    return true;
}

class ActivationInstance : public TrackInstance {
public:
    ActivationInstance(const ActivationTrack& track, GameObject& target)
        : track_(track), target_(target), before_(target.activeSelf()) {}

    void Evaluate(const TimelineFrame& frame) override {
        if (GameObject* target = target_.TryGet())
            target->SetActive(track_.OnAt(frame.to, frame.duration));
    }

    void Stop() override {
        GameObject* target = target_.TryGet();
        if (!target || BeingDestroyed(*target)) return;
        switch (track_.postPlayback) {
            case ActivationTrack::PostPlayback::Revert:
                target->SetActive(before_);
                break;
            case ActivationTrack::PostPlayback::Active:
                target->SetActive(true);
                break;
            case ActivationTrack::PostPlayback::Inactive:
                target->SetActive(false);
                break;
            case ActivationTrack::PostPlayback::LeaveAsIs:
                break;
        }
    }

private:
    const ActivationTrack& track_;
    Ref<GameObject> target_;
    bool before_;
};

}  // namespace

std::unique_ptr<TrackInstance> ActivationTrack::Instantiate(TimelinePlayer& player) const {
    GameObject* target = player.BoundObject(*this, true);
    if (!target) return nullptr;
    return std::make_unique<ActivationInstance>(*this, *target);
}

}  // namespace engine
