/*
 * Refreshes both end markers by component search, replacing what the fields held before.
 */
#include "game/gameplay/Level.h"

#include "game/gameplay/FinishPoint.h"
#include "game/gameplay/StartingPoint.h"

void Level::FindPoints() {
    startingPoint = GetComponentInChildren<StartingPoint>(false);
    finishPoint = GetComponentInChildren<FinishPoint>(false);
}
