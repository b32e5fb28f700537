/*
 * Turns sub-objective completions into the completion of their objective. Starting subscribes to
 * each sub-objective; each completion event then rescans the list, and the objective completes
 * once no entry is open. A forced completion drives the sub-objectives first, so their events run
 * through that same check.
 */
#include "game/gameplay/Objective.h"

#include <algorithm>

#include "game/gameplay/SubObjective.h"

using namespace engine;

// An empty reference counts as remaining, in step with CheckStatus, which stops at one.
int Objective::RemainingSubObjs() const {
    return int(std::count_if(subObjectives.begin(), subObjectives.end(),
                             [](const Ref<SubObjective>& s) { return !s || !s->Completed(); }));
}

void Objective::Start() {
    CollectSubObjectives();
    events.onObjectiveStart.Invoke();
}

void Objective::CollectSubObjectives() {
    if (collected_) return;
    collected_ = true;
    subObjectives.clear();
    if (Transform* container = subObjContainer.TryGet())
        for (SubObjective* sub :
             container->gameObject().GetComponentsInChildren<SubObjective>(true))
            subObjectives.emplace_back(sub);
    for (const Ref<SubObjective>& sub : subObjectives)
        sub->Events().onSubObjectiveComplete.AddListener(*this, [this] { CheckStatus(); });
}

// With no sub-objectives the loop finds nothing open, so a call completes the objective.
void Objective::CheckStatus() {
    for (const Ref<SubObjective>& sub : subObjectives)
        if (!sub || !sub->Completed()) return;
    CompleteObjective(false);
}

void Objective::CompleteObjective(bool forceComplete) {
    if (forceComplete) {
        CollectSubObjectives();
        // The last one completes this objective through CheckStatus already; the event is
        // then raised once more below.
        for (const Ref<SubObjective>& sub : subObjectives)
            if (SubObjective* s = sub.TryGet()) s->CompleteSubObjective();
    }
    // Set before the event, because the mission's listener reads Completed() while it runs.
    completed = true;
    events.onObjectiveComplete.Invoke();
}
