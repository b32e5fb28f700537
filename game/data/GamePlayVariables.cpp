/*
 * Puts the run's counters, garage flag and respawn point back to empty.
 */
#include "game/data/GamePlayVariables.h"

void GamePlayVariables::Reset() {
    checkPoint.Reset();
    coins = 0;
    bottels = 0;
    magnets = 0;
    gift = 0;
    deathTriggerCount = 0;
    garageVisited = false;
}
