/*
 * Keeps the coin balance in the preference store. Adding and spending both pass through Change,
 * which limits the sum, stores it and notifies the live wallet's listeners.
 */
#include "game/data/VirtualCurrency.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"

using namespace engine;

std::int32_t VirtualCurrency::GetCurrency(CurrencyType currencyType) {
    if (currencyType != CurrencyType::Coin) return -1;
    return Prefs::GetInt(PrefKeys::Coin, 0);
}

void VirtualCurrency::AddCurrency(CurrencyType currencyType, std::int32_t amountToAdd) {
    Change(currencyType, amountToAdd);
}

void VirtualCurrency::SpendCurrency(CurrencyType currencyType, std::int32_t amountToSpend) {
    // Widened before negating, because the negative of the smallest 32-bit value does not fit in
    // 32 bits.
    Change(currencyType, -std::int64_t(amountToSpend));
}

void VirtualCurrency::Change(CurrencyType currencyType, std::int64_t delta) {
    if (currencyType == CurrencyType::Coin) {
        // Summed in 64 bits so the clamp sees the true result: 2147483000 + 1000 gives 2147484000
        // and is stored as 2147483647.
        std::int64_t balance = std::int64_t(GetCurrency(currencyType)) + delta;
        balance = std::clamp<std::int64_t>(balance, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
        Prefs::SetInt(PrefKeys::Coin, std::int32_t(balance));
    }
    // The balance is read again, so listeners get the stored, clamped amount rather than the
    // requested one.
    if (instance) instance->events.onValueChange.Invoke(currencyType, GetCurrency(currencyType));
}

void VirtualCurrency::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

void VirtualCurrency::Start() {
    // Any non-zero value counts as done, unlike PrefKeys::IsSet, which wants exactly 1. The grant
    // is added to the balance, so coins already there are kept.
    if (Prefs::GetInt(PrefKeys::CurrencyInitialized, 0) != 0) return;
    AddCurrency(CurrencyType::Coin,
                GameSettings::Instance().Configuration().playerConfig.initialCoins);
    Prefs::SetInt(PrefKeys::CurrencyInitialized, 1);
}
