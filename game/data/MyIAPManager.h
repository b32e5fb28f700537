#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The unlock ledger: records the unlock-all and remove-ads flags that the store's advert
// counters earn, and tells the screens that asked. Every completion event is one-shot:
// its listeners are removed right after it is raised, so a screen adds its listener each
// time it asks.
class MyIAPManager : public engine::Component {
public:
    struct Event {
        engine::Event<> onCompleteCoinsPack1;
        engine::Event<> onCompleteRemoveAds;
        engine::Event<> onCompleteUnlockAllModes;
        engine::Event<> onCompleteUnlockAllLevels;
        engine::Event<> onCompleteUnlockAllVehicles;
        engine::Event<> onCompleteUnlockEverything;
    };
    using Action = std::function<void()>;

    static inline engine::Ref<MyIAPManager> instance;

    Event events;
    Event& Events() { return events; }

    // The flags only read the store, so they answer with or without a ledger in the scene
    // (the unlock rules of modes and vehicles ask them before any ledger may exist).
    static bool UnlockedCoinsPack1();
    static bool UnlockedRemoveAds();
    static bool UnlockedAllVehicles();
    static bool UnlockedAllModes();
    static bool UnlockedAllLevels();
    // Its own flag, or all five others together.
    static bool UnlockedEverything();

    void OnCompleteCoinsPack1(std::int32_t coinsReward, Action action = {});
    void OnCompleteRemoveAds(engine::Ref<engine::GameObject> objToDisable = {}, Action action = {});
    void OnCompleteUnlockAllModes(engine::Ref<engine::GameObject> objToDisable = {},
                                  Action action = {});
    void OnCompleteUnlockAllLevels(engine::Ref<engine::GameObject> objToDisable = {},
                                   Action action = {});
    void OnCompleteUnlockAllVehicles(engine::Ref<engine::GameObject> objToDisable = {},
                                     Action action = {});
    void OnCompleteUnLockEverything(engine::Ref<engine::GameObject> objToDisable = {},
                                    Action action = {});

    // Deactivates obj after delay seconds of scaled time, then calls onDisable. Nothing
    // happens for an object that is gone, now or by the end of the wait.
    void HideObject(engine::Ref<engine::GameObject> obj, float delay, Action onDisable = {});

    // The first ledger stays for the whole process; a later copy removes its own object.
    void Awake() override;

    // Makes the completion operations available to events bound in content
    // ("MyIAPManager.OnCompleteRemoveAds" with an optional object to hide).
    static void RegisterBindings();

private:
    void Complete(const char* key, engine::Event<>& event, engine::Ref<engine::GameObject> obj,
                  const Action& action);
    engine::Routine C_HideObject(engine::Ref<engine::GameObject> obj, float delay,
                                 Action onDisable);
};
