/*
 * Works out level and character unlocks from stored flags on every call, caching nothing. The
 * unlock-all flags open levels but not characters, which need their own flag.
 */
#include "game/data/UnlockRules.h"

#include "game/data/MyIAPManager.h"
#include "game/data/PrefKeys.h"

bool UnlockRules::LevelUnlocked(std::int32_t modeNo, std::int32_t levelNo) {
    return PrefKeys::IsSet(PrefKeys::Level(modeNo, levelNo)) || levelNo == 1 ||
           MyIAPManager::UnlockedEverything() || MyIAPManager::UnlockedAllLevels();
}

bool UnlockRules::CharacterUnlocked(std::int32_t characterId) {
    return PrefKeys::IsSet(PrefKeys::Character(characterId));
}
