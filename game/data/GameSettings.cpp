/*
 * Keeps one settings object in a static owner that Load fills, Instance dereferences and Unload
 * empties. Load answers a failure with log lines and null, and Instance turns that null into an
 * exception.
 */
#include "game/data/GameSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/data/GameSettingsReader.h"

using namespace engine;

GameSettings* GameSettings::Load() {
    if (instance) return instance.get();
    std::vector<std::string> errors;
    instance = GameSettingsReader::FromResource(ResourcePath, errors);
    if (!instance) {
        Log::Error(
            "GameSettings asset is not present in the Resources folder: put it there as "
            "Resources/" +
            std::string(ResourcePath) + ".json");
        for (const std::string& error : errors) Log::Error(error);
    }
    return instance.get();
}

GameSettings& GameSettings::Instance() {
    if (GameSettings* settings = Load()) return *settings;
    throw MissingReferenceError("GameSettings could not be loaded from " +
                                std::string(ResourcePath));
}

// Destroys the object, so references taken from Instance earlier must not be used afterwards.
void GameSettings::Unload() {
    instance.reset();
}
