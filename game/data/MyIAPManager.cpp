/*
 * Stores each completed unlock as a flag of 1 in the preference store, then informs whoever waits
 * for it. A completion runs in a fixed order: flag, one-shot event, delayed hiding of an object,
 * caller's action. The static queries read the same flags back and need no instance. Content
 * reaches the completions through the handlers set up in RegisterBindings.
 */
#include "game/data/MyIAPManager.h"

#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/ads/PellarisSDK.h"
#include "game/data/PrefKeys.h"
#include "game/data/VirtualCurrency.h"

using namespace engine;

namespace {
constexpr float kHideDelay = 0.5f;
}

bool MyIAPManager::UnlockedCoinsPack1() {
    return PrefKeys::IsSet(PrefKeys::CoinsPack1);
}
bool MyIAPManager::UnlockedRemoveAds() {
    return PrefKeys::IsSet(PrefKeys::RemoveAds);
}
bool MyIAPManager::UnlockedAllVehicles() {
    return PrefKeys::IsSet(PrefKeys::UnlockAllVehicles);
}
bool MyIAPManager::UnlockedAllModes() {
    return PrefKeys::IsSet(PrefKeys::UnlockAllModes);
}
bool MyIAPManager::UnlockedAllLevels() {
    return PrefKeys::IsSet(PrefKeys::UnlockAllLevels);
}

// The combined flag is enough by itself; without it all five single flags must be set, the coins
// pack included, so four of five still answer false.
bool MyIAPManager::UnlockedEverything() {
    if (PrefKeys::IsSet(PrefKeys::UnlockEverything)) return true;
    return UnlockedCoinsPack1() && UnlockedRemoveAds() && UnlockedAllVehicles() &&
           UnlockedAllModes() && UnlockedAllLevels();
}

// A duplicate returns before touching instance, so the static reference keeps pointing at the
// first ledger.
void MyIAPManager::Awake() {
    if (instance && instance != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
}

// The coins are credited before the event is raised, so listeners already see the new balance.
// Each call credits again, while the flag simply stays 1.
void MyIAPManager::OnCompleteCoinsPack1(std::int32_t coinsReward, Action action) {
    VirtualCurrency::AddCurrency(CurrencyType::Coin, coinsReward);
    Prefs::SetInt(PrefKeys::CoinsPack1, 1);
    events.onCompleteCoinsPack1.InvokeOnce();
    if (action) action();
}

void MyIAPManager::OnCompleteRemoveAds(Ref<GameObject> objToDisable, Action action) {
    Log::Info("remove ad function called");
    Complete(PrefKeys::RemoveAds, events.onCompleteRemoveAds, objToDisable, action);
}

void MyIAPManager::OnCompleteUnlockAllModes(Ref<GameObject> objToDisable, Action action) {
    Complete(PrefKeys::UnlockAllModes, events.onCompleteUnlockAllModes, objToDisable, action);
}

void MyIAPManager::OnCompleteUnlockAllLevels(Ref<GameObject> objToDisable, Action action) {
    Complete(PrefKeys::UnlockAllLevels, events.onCompleteUnlockAllLevels, objToDisable, action);
}

void MyIAPManager::OnCompleteUnlockAllVehicles(Ref<GameObject> objToDisable, Action action) {
    Complete(PrefKeys::UnlockAllVehicles, events.onCompleteUnlockAllVehicles, objToDisable, action);
}

void MyIAPManager::OnCompleteUnLockEverything(Ref<GameObject> objToDisable, Action action) {
    // The single flags are left as they are, which is why the unlock rules ask UnlockedEverything
    // as well as their own unlock-all flag.
    Prefs::SetInt(PrefKeys::UnlockEverything, 1);
    if (PellarisSDK::instance) PellarisSDK::instance->HideBanner();
    events.onCompleteUnlockEverything.InvokeOnce();
    HideObject(objToDisable, kHideDelay);
    if (action) action();
}

// Shared path of the completions that only set a flag. The flag is written before the event, so a
// listener that queries the ledger finds the unlock in place. Hiding only starts here: action runs
// at once, not after the delay.
void MyIAPManager::Complete(const char* key, engine::Event<>& event, Ref<GameObject> obj,
                            const Action& action) {
    Prefs::SetInt(key, 1);
    event.InvokeOnce();
    HideObject(obj, kHideDelay);
    if (action) action();
}

void MyIAPManager::HideObject(Ref<GameObject> obj, float delay, Action onDisable) {
    if (!obj) return;
    StartRoutine(C_HideObject(obj, delay, std::move(onDisable)));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle after the wait.
Routine MyIAPManager::C_HideObject(Ref<GameObject> obj, float delay, Action onDisable) {
    co_await WaitForSeconds(delay);
    // The object may have been destroyed during the wait; then onDisable is skipped too.
    if (!obj) co_return;
    obj->SetActive(false);
    if (onDisable) onDisable();
}

void MyIAPManager::RegisterBindings() {
    // An argument of another type becomes an empty reference, which HideObject ignores, so the
    // object stays optional in content.
    auto objectOf = [](const BindingArgument& argument) {
        const auto* obj = std::get_if<Ref<GameObject>>(&argument);
        return obj ? *obj : Ref<GameObject>();
    };
    Bindings::Register<MyIAPManager>(
        "MyIAPManager", "OnCompleteCoinsPack1",
        [](MyIAPManager& ledger, const BindingArgument& argument) {
            // An amount has no sensible default, so without one nothing is credited and no flag is
            // set.
            const int* coins = std::get_if<int>(&argument);
            if (!coins) {
                Log::Error("MyIAPManager.OnCompleteCoinsPack1 is bound without a coin amount");
                return;
            }
            ledger.OnCompleteCoinsPack1(*coins);
        });
    using Completion = void (MyIAPManager::*)(Ref<GameObject>, Action);
    // These five share one signature, so one handler serves them all. It captures objectOf and the
    // member pointer by copy, since both locals are gone when the event fires. Default arguments
    // do not apply through a member pointer, hence the explicit empty action.
    const std::pair<const char*, Completion> completions[] = {
        {"OnCompleteRemoveAds", &MyIAPManager::OnCompleteRemoveAds},
        {"OnCompleteUnlockAllModes", &MyIAPManager::OnCompleteUnlockAllModes},
        {"OnCompleteUnlockAllLevels", &MyIAPManager::OnCompleteUnlockAllLevels},
        {"OnCompleteUnlockAllVehicles", &MyIAPManager::OnCompleteUnlockAllVehicles},
        {"OnCompleteUnLockEverything", &MyIAPManager::OnCompleteUnLockEverything},
    };
    for (const auto& [name, completion] : completions)
        Bindings::Register<MyIAPManager>(
            "MyIAPManager", name,
            [objectOf, completion](MyIAPManager& ledger, const BindingArgument& argument) {
                (ledger.*completion)(objectOf(argument), {});
            });
}
