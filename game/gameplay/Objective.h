#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class SubObjective;

// One goal of a mission, made of the sub-objectives below subObjContainer. It completes
// when the last of them does, or when forced by its mission.
class Objective : public engine::Component {
public:
    struct Event {
        engine::Event<> onObjectiveStart;
        engine::Event<> onObjectiveFail;  // declared for content; the game never raises it
        engine::Event<> onObjectiveComplete;
    };

    std::vector<engine::Ref<SubObjective>> subObjectives;  // collected when it starts
    bool complete = false;  // kept for content; the game reads `completed`
    engine::Ref<engine::Transform> subObjContainer;
    Event events;
    bool completed = false;

    int TotalSubObjs() const { return int(subObjectives.size()); }
    int RemainingSubObjs() const;
    Event& Events() { return events; }
    bool Completed() const { return completed; }
    void SetCompleted(bool value) { completed = value; }

    void CheckStatus();
    // Raises onObjectiveComplete on every call; the mission's own guard makes repeats
    // harmless.
    void CompleteObjective(bool forceComplete);

    void Start() override;

private:
    // Collects the sub-objectives and listens to them, once; a forced completion of an
    // objective that never started (its object inactive) needs them too.
    void CollectSubObjectives();
    bool collected_ = false;
};
