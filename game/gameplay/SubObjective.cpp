/*
 * Sets the completed flag before raising the event, since the objective's listener reads it.
 */
#include "game/gameplay/SubObjective.h"

void SubObjective::Start() {
    events.onSubObjectiveStart.Invoke();
}

void SubObjective::CompleteSubObjective() {
    completed = true;
    events.onSubObjectiveComplete.Invoke();
}
