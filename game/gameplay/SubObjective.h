#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The smallest goal of a mission. Content completes it (a trigger zone's event bound to
// CompleteSubObjective); its objective listens and completes once all of its own are done.
class SubObjective : public engine::Component {
public:
    struct Event {
        engine::Event<> onSubObjectiveStart;
        engine::Event<> onSubObjectiveFail;  // declared for content; the game never raises it
        engine::Event<> onSubObjectiveComplete;
    };

    bool complete = false;  // kept for content; the game reads `completed`
    Event events;
    bool completed = false;

    Event& Events() { return events; }
    bool Completed() const { return completed; }
    void SetCompleted(bool value) { completed = value; }

    // Raises onSubObjectiveComplete on every call, also when already completed.
    void CompleteSubObjective();

    void Start() override;
};
