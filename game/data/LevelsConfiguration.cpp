/*
 * Answers whether a mode is open, records its lock flag in the preference store, and maps mode and
 * level numbers to list entries. The unlocked field changes only in the two Mark functions,
 * whereas Unlocked asks the store and the unlock-all flags afresh.
 */
#include "game/data/LevelsConfiguration.h"

#include "engine/platform/Prefs.h"
#include "game/data/MyIAPManager.h"
#include "game/data/PrefKeys.h"

bool LevelsConfiguration::ModeDetail::Unlocked() const {
    return PrefKeys::IsSet(PrefKeys::Mode(id)) || unlockedByDefault ||
           MyIAPManager::UnlockedEverything() || MyIAPManager::UnlockedAllModes();
}

void LevelsConfiguration::ModeDetail::MarkAsUnlocked() {
    unlocked = true;
    engine::Prefs::SetInt(PrefKeys::Mode(id), 1);
}

// Clears the mode's own flag only: a mode open by default or through an unlock-all flag still
// reports itself unlocked.
void LevelsConfiguration::ModeDetail::MarkAsLocked() {
    unlocked = false;
    engine::Prefs::SetInt(PrefKeys::Mode(id), 0);
}

std::string LevelsConfiguration::ModeDetail::LevelCard(std::int32_t levelNo) const {
    if (levelCards.empty()) return {};
    // Signed 64-bit, so that levelNo - 1 cannot overflow and a negative remainder stays negative.
    // With 5 cards, level 7 gives 6 % 5 = 1, the second card; level 0 gives (-1 + 5) % 5 = 4, the
    // last.
    auto count = std::int64_t(levelCards.size());
    // A level number below 1 still picks a card rather than indexing before the list.
    std::int64_t index = ((std::int64_t(levelNo) - 1) % count + count) % count;
    return levelCards[std::size_t(index)];
}

LevelsConfiguration::ModeDetail* LevelsConfiguration::Mode(std::int32_t modeNo) {
    if (modeNo < 1 || std::size_t(modeNo) > modesDetail.size()) return nullptr;
    return &modesDetail[std::size_t(modeNo - 1)];
}

const LevelsConfiguration::ModeDetail* LevelsConfiguration::Mode(std::int32_t modeNo) const {
    return const_cast<LevelsConfiguration*>(this)->Mode(modeNo);
}
