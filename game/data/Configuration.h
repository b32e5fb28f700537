#pragma once

#include "game/data/LevelsConfiguration.h"
#include "game/data/PlayerConfiguration.h"
#include "game/data/SettingsConfiguration.h"

// The authored tuning of the game: gameplay, default player settings, the mode catalogue.
struct Configuration {
    PlayerConfiguration playerConfig;
    SettingsConfiguration settingsConfig;
    LevelsConfiguration levelsConfig;
};
