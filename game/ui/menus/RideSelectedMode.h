#pragma once

// Loads the gameplay scene of the stored mode ("GamePlay Theme " + ModeNo) through the
// loading screen, or straight through the scene manager when there is none: the route the
// menus take to a run while the screens after them are still to come.
void RideSelectedMode();
