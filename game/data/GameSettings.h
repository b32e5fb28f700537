#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/Configuration.h"
#include "game/data/GamePlayVariables.h"
#include "game/data/Links.h"
#include "game/data/Selections.h"
#include "game/data/SoundClips.h"
#include "game/data/VehicleProperties.h"

// The root of all tuning, catalogues and cross-scene state, read from the settings file
// "Objects/GameSettings" on first use and kept for the process. The authored parts are
// read-only by convention; the run counters, the selections' caches, the cached unlock
// flags and the garage hand-off change in memory only and are never written back.
class GameSettings {
public:
    static constexpr const char* ResourcePath = "Objects/GameSettings";

    static inline std::unique_ptr<GameSettings> instance;

    // The loaded settings. A missing or malformed file is logged (file, place, what was
    // expected) and throws engine::MissingReferenceError, which the engine reports at the
    // callback boundary; the next call tries the file again.
    static GameSettings& Instance();
    // The same load without the throw: null when the file cannot be used, with the reasons
    // in the log. The executable calls it at start-up to refuse a broken install.
    static GameSettings* Load();
    // Forgets the loaded settings so that the next Instance reads the file again.
    static void Unload();

    ::Configuration& Configuration() { return configurations; }
    ::Selections& Selections() { return selections; }
    ::GamePlayVariables& GameplayVariables() { return gameplayVariables; }
    ::SoundClips& SoundClips() { return soundsClips; }
    ::Links& Links() { return links; }
    void SetLinks(::Links value) { links = std::move(value); }
    ::VehicleProperties& VehicleProperties() { return vehicleProperties; }

    ::Configuration configurations;
    ::Selections selections;
    ::GamePlayVariables gameplayVariables;
    ::SoundClips soundsClips;
    ::Links links;
    ::VehicleProperties vehicleProperties;
};
