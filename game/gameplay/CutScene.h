#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class TimelinePlayer;
class Transform;
class VirtualCamera;
}  // namespace engine

// A timeline with a start, a pause and an end: the mission's intro and the start
// count-down. It plays as soon as its object is first activated. Played through, skipped or
// stopped by switching its object off, it raises onCutSceneEnded once.
class CutScene : public engine::Component {
public:
    struct Event {
        engine::Event<> onCutSceneStart;
        engine::Event<> onCutScenePause;
        engine::Event<> onCutSceneEnded;
    };

    engine::Ref<engine::TimelinePlayer> director;
    std::vector<engine::Ref<engine::VirtualCamera>> vCams;
    engine::Ref<engine::Transform> vCamsContainer;
    Event events;
    bool disableOnComplete = false;

    // Filled from vCamsContainer (inactive cameras too) when empty.
    std::vector<engine::Ref<engine::VirtualCamera>>& VCams();
    void SetVCams(std::vector<engine::Ref<engine::VirtualCamera>> cameras);
    Event& Events() { return events; }

    void Play();
    void Skip();  // jumps to the end; the player's stop then ends the cut scene

    void Awake() override;

private:
    // Ends with the object switched off when disableOnComplete, and left as it is
    // otherwise, then raises onCutSceneEnded.
    void OnCutSceneEnded();
};
