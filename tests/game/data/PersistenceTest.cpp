/*
 * Checks what the game keeps between launches: preference keys, selections, unlock flags, the
 * purchase ledger, the coin wallet and the step from one level to the next. Most tests write a key
 * and ask a rule, or call a method and read the key back, all through the one preference store
 * that Prefs is pointed at. The ledger and the wallet are components, and each has a static
 * instance that the first one created keeps. Delayed hiding and the grant of starting coins need
 * frames to run, so those tests advance the engine with Frames or RunFor before they look.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Bindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ads/PellarisSDK.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelProgression.h"
#include "game/data/MyIAPManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/UnlockRules.h"
#include "game/data/VirtualCurrency.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;
using engine::Prefs;

namespace {

class Persistence : public GameTest {
protected:
    // Some tests edit the loaded settings in place, initialCoins for example, so they are dropped
    // on both sides of each test.
    Persistence() { GameSettings::Unload(); }
    ~Persistence() override { GameSettings::Unload(); }

    // Each call makes a new object, and a second ledger in the same scene is removed again. Call
    // this once and keep the reference.
    MyIAPManager& Ledger() {
        return GameObject::Create("My IAP Manager").AddComponent<MyIAPManager>();
    }
    // The starting coins arrive with the first frame, not on creation, which leaves time to attach
    // listeners. Tests that want no grant store CurrencyInitialized as 1 beforehand.
    VirtualCurrency& Wallet() {
        return GameObject::Create("Virtual Currency").AddComponent<VirtualCurrency>();
    }
    // Writes 1 because no other value counts as a flag. Keys already in the store are kept.
    static void SetFlags(std::initializer_list<const char*> keys) {
        for (const char* key : keys) Prefs::SetInt(key, 1);
    }
    // The id selects the stored key, so an entry with id 2 answers to "M2".
    static LevelsConfiguration::ModeDetail Mode(int id, bool byDefault) {
        LevelsConfiguration::ModeDetail mode;
        mode.id = id;
        mode.unlockedByDefault = byDefault;
        return mode;
    }
    static VehicleProperties::VehicleData Vehicle(int id, bool byDefault) {
        VehicleProperties::VehicleData vehicle;
        vehicle.id = id;
        vehicle.unlockByDefault = byDefault;
        return vehicle;
    }
};

}  // namespace

// Saved progress lies under these exact texts. If a key changed, values stored under the old one
// would no longer be found.
TEST(PrefKeyNames, NumberedKeysJoinPrefixAndPlainDecimal) {
    EXPECT_EQ(PrefKeys::Mode(3), "M3");
    // The mode comes first, then the level. Swapped arguments would give "M7_L2", which is also a
    // well-formed key.
    EXPECT_EQ(PrefKeys::Level(2, 7), "M2_L7");
    EXPECT_EQ(PrefKeys::Level(1, 10), "M1_L10");
    EXPECT_EQ(PrefKeys::Vehicle(3), "V_3");
    EXPECT_EQ(PrefKeys::Character(2), "ChLock2");
    EXPECT_EQ(PrefKeys::VehicleAdCount(4), "AdCount4");
    const std::pair<const char*, const char*> fixed[] = {
        {PrefKeys::LevelNo, "LevelNo"},
        {PrefKeys::ModeNo, "ModeNo"},
        {PrefKeys::VehicleId, "VehicleId"},
        {PrefKeys::CharacterId, "CharacterId"},
        {PrefKeys::CoinsPack1, "iap_CoinsPack1"},
        {PrefKeys::RemoveAds, "iap_RemoveAds"},
        {PrefKeys::UnlockAllVehicles, "iap_UnlockAllVehicles"},
        {PrefKeys::UnlockAllModes, "iap_UnlockAllModes"},
        {PrefKeys::UnlockAllLevels, "iap_UnlockAllLevels"},
        {PrefKeys::UnlockEverything, "iap_UnlockEverything"},
        {PrefKeys::Coin, "Coin"},
        {PrefKeys::CurrencyInitialized, "CurrencyInitialized"},
        {PrefKeys::DBInitialized, "DBInitialized"},
        {PrefKeys::IsConsentBox, "isConsentBox"},
        {PrefKeys::Npa, "npa"},
        {PrefKeys::GameCompleted, "gamecompleted"},
        {PrefKeys::MyRewardKey, "MY_REWARD_KEY"},
        {PrefKeys::MusicTrackId, "MusicTrackId"},
        {PrefKeys::SoundVolume, "SoundVolume"},
        {PrefKeys::MusicVolume, "MusicVolume"},
        {PrefKeys::Controls, "Controls"},
        {PrefKeys::RewardedInterAdCount, "RewardedInterAdCount"},
        {PrefKeys::AdCountBike, "adCoutntBike"},
        {PrefKeys::AdCountAll, "adCoutntAll"},
    };
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    for (const auto& [key, text] : fixed) EXPECT_STREQ(key, text);
}

TEST_F(Persistence, SelectionsReadOneOnAFreshInstallAndStoreEveryWrite) {
    Selections s;
    EXPECT_EQ(s.level.LevelNo(), 1);
    EXPECT_EQ(s.level.ModeNo(), 1);
    EXPECT_EQ(s.vehicle.Id(), 1);
    EXPECT_EQ(s.character.Id(), 1);
    // The 1 read above is a fallback and is not written, so a fresh install can still be told from
    // a stored choice.
    EXPECT_FALSE(Prefs::HasKey("LevelNo"));

    s.level.SetLevelNo(4);
    s.level.SetModeNo(2);
    s.vehicle.SetId(5);
    s.character.SetId(3);
    EXPECT_EQ(Prefs::GetInt("LevelNo", 0), 4);
    EXPECT_EQ(Prefs::GetInt("ModeNo", 0), 2);
    EXPECT_EQ(Prefs::GetInt("VehicleId", 0), 5);
    EXPECT_EQ(Prefs::GetInt("CharacterId", 0), 3);
    EXPECT_EQ(s.vehicle.id, 5);

    // The store is the truth: a value written elsewhere is what the next read returns.
    Prefs::SetInt("VehicleId", 6);
    EXPECT_EQ(s.vehicle.Id(), 6);
    // The field was 5 until Id() read the store again, so code that needs the current value should
    // call Id() rather than look at the field.
    EXPECT_EQ(s.vehicle.id, 6);

    s.goToGarage = true;
    s.fromScreen = "LC";
    s.Reset();
    // Reset writes 1 instead of deleting the keys; the fallback of 0 would reveal a missing one.
    for (const char* key : {"LevelNo", "ModeNo", "VehicleId", "CharacterId"})
        EXPECT_EQ(Prefs::GetInt(key, 0), 1) << key;
    EXPECT_TRUE(s.goToGarage);  // the hand-off is the menu's to clear
}

TEST_F(Persistence, OnlyAStoredOneCountsAsAFlag) {
    struct Case {
        bool stored;
        int value;
        bool unlocked;
    };
    // The first case stores nothing. The values 2 and -1 show that the rule is equality with 1,
    // not merely a value other than zero.
    for (const Case& c : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true},
                          Case{true, 2, false}, Case{true, -1, false}}) {
        // A new store for each case, so no key survives from the one before. Prefs is handed a
        // plain pointer and must be switched before the next access, because the old store has
        // been replaced.
        store = engine::PreferenceStore::OpenInMemory();
        Prefs::Use(store.get());
        if (c.stored) {
            Prefs::SetInt("V_3", c.value);
            Prefs::SetInt("M3", c.value);
            Prefs::SetInt("M1_L2", c.value);
            Prefs::SetInt("ChLock2", c.value);
            Prefs::SetInt("iap_UnlockEverything", c.value);
        }
        EXPECT_EQ(Vehicle(3, false).Unlocked(), c.unlocked) << c.value;
        EXPECT_EQ(Mode(3, false).Unlocked(), c.unlocked) << c.value;
        EXPECT_EQ(UnlockRules::LevelUnlocked(1, 2), c.unlocked) << c.value;
        EXPECT_EQ(UnlockRules::CharacterUnlocked(2), c.unlocked) << c.value;
        EXPECT_EQ(MyIAPManager::UnlockedEverything(), c.unlocked) << c.value;
    }
}

TEST_F(Persistence, UnlockRulesOfModesVehiclesAndLevels) {
    // Which flags are stored, then what each rule answers (no ledger object exists at all).
    struct Case {
        std::vector<const char*> flags;
        bool byDefault;
        bool mode, vehicle, level2;
    };
    // A broad flag opens its own kind only: iap_UnlockAllModes opens the mode but neither the
    // vehicle nor level 2. The default opens modes and vehicles, never level 2. The last row has
    // four of the five flags, so level 2 stays locked, which shows that the combined rule needs
    // all five.
    const Case cases[] = {
        {{}, false, false, false, false},
        {{}, true, true, true, false},
        {{"M2", "V_2", "M2_L2"}, false, true, true, true},
        {{"iap_UnlockAllModes"}, false, true, false, false},
        {{"iap_UnlockAllVehicles"}, false, false, true, false},
        {{"iap_UnlockAllLevels"}, false, false, false, true},
        {{"iap_UnlockEverything"}, false, true, true, true},
        {{"iap_RemoveAds", "iap_CoinsPack1"}, false, false, false, false},
        // Without its own flag, everything is unlocked once all five others hold.
        {{"iap_CoinsPack1", "iap_RemoveAds", "iap_UnlockAllVehicles", "iap_UnlockAllModes",
          "iap_UnlockAllLevels"},
         false,
         true,
         true,
         true},
        {{"iap_CoinsPack1", "iap_RemoveAds", "iap_UnlockAllVehicles", "iap_UnlockAllModes"},
         false,
         true,
         true,
         false},
    };
    for (const Case& c : cases) {
        store = engine::PreferenceStore::OpenInMemory();
        Prefs::Use(store.get());
        for (const char* flag : c.flags) Prefs::SetInt(flag, 1);
        // Names the case by its last flag; back() must not be called on an empty list.
        const std::string label = c.flags.empty() ? "(none)" : c.flags.back();
        EXPECT_EQ(Mode(2, c.byDefault).Unlocked(), c.mode) << label;
        auto vehicle = Vehicle(2, c.byDefault);
        EXPECT_EQ(vehicle.Unlocked(), c.vehicle) << label;
        EXPECT_EQ(UnlockRules::LevelUnlocked(2, 2), c.level2) << label;
        EXPECT_TRUE(UnlockRules::LevelUnlocked(2, 1)) << label;  // level 1 needs no key
    }
    SetFlags({"iap_CoinsPack1", "iap_RemoveAds", "iap_UnlockAllVehicles", "iap_UnlockAllModes",
              "iap_UnlockAllLevels"});
    EXPECT_TRUE(MyIAPManager::UnlockedEverything());
    // The combined answer is worked out from the five flags on request and not written back, so
    // their sum never turns into a flag of its own.
    EXPECT_FALSE(Prefs::HasKey("iap_UnlockEverything"));
}

TEST_F(Persistence, CharactersNeedTheirOwnFlag) {
    // Even the first character has no default, unlike level 1 of a mode.
    EXPECT_FALSE(UnlockRules::CharacterUnlocked(1));
    SetFlags({"iap_UnlockEverything"});
    // The purchase of everything covers modes, vehicles and levels but not characters.
    EXPECT_FALSE(UnlockRules::CharacterUnlocked(2));
    Prefs::SetInt(PrefKeys::Character(2), 1);
    EXPECT_TRUE(UnlockRules::CharacterUnlocked(2));
}

TEST_F(Persistence, CachedUnlockStatesFollowTheirOwnRules) {
    auto mode = Mode(2, false);
    Prefs::SetInt("M2", 1);
    EXPECT_TRUE(mode.Unlocked());
    EXPECT_FALSE(mode.unlocked);  // reading leaves the cache alone
    mode.MarkAsLocked();
    EXPECT_FALSE(mode.unlocked);
    // Locking stores 0 and keeps the key; the fallback of -1 would show if it had been removed.
    EXPECT_EQ(Prefs::GetInt("M2", -1), 0);
    mode.MarkAsUnlocked();
    // Marking a mode updates its cached field at once, whereas a vehicle's field waits for a
    // refresh.
    EXPECT_TRUE(mode.unlocked);
    EXPECT_EQ(Prefs::GetInt("M2", -1), 1);

    VehicleProperties catalogue;
    catalogue.vehiclesData = {Vehicle(1, true), Vehicle(2, false), Vehicle(3, false)};
    catalogue.vehiclesData[2].MarkAsUnlocked();
    EXPECT_EQ(Prefs::GetInt("V_3", 0), 1);
    EXPECT_FALSE(catalogue.vehiclesData[2].unlocked);  // until the next refresh
    // VehiclesData() refreshes the cached fields before it returns the list; reading the
    // vehiclesData member directly does not.
    auto& refreshed = catalogue.VehiclesData();
    EXPECT_TRUE(refreshed[0].unlocked);
    EXPECT_FALSE(refreshed[1].unlocked);
    EXPECT_TRUE(refreshed[2].unlocked);
    catalogue.vehiclesData[1].MarkAsUnlocked();
    catalogue.ReFresh();
    EXPECT_TRUE(catalogue.vehiclesData[1].unlocked);
}

TEST_F(Persistence, LedgerCompletionsStoreTheirFlagAndRaiseOnce) {
    using Completion = void (MyIAPManager::*)(engine::Ref<GameObject>, MyIAPManager::Action);
    // All five completions share this signature, so one table of member pointers can run the same
    // steps on each.
    struct Case {
        Completion complete;
        // Points to the event inside the ledger's events member that this completion raises.
        engine::Event<> MyIAPManager::Event::*event;
        const char* key;
    };
    const Case cases[] = {
        {&MyIAPManager::OnCompleteRemoveAds, &MyIAPManager::Event::onCompleteRemoveAds,
         "iap_RemoveAds"},
        {&MyIAPManager::OnCompleteUnlockAllModes, &MyIAPManager::Event::onCompleteUnlockAllModes,
         "iap_UnlockAllModes"},
        {&MyIAPManager::OnCompleteUnlockAllLevels, &MyIAPManager::Event::onCompleteUnlockAllLevels,
         "iap_UnlockAllLevels"},
        {&MyIAPManager::OnCompleteUnlockAllVehicles,
         &MyIAPManager::Event::onCompleteUnlockAllVehicles, "iap_UnlockAllVehicles"},
        {&MyIAPManager::OnCompleteUnLockEverything,
         &MyIAPManager::Event::onCompleteUnlockEverything, "iap_UnlockEverything"},
    };
    MyIAPManager& ledger = Ledger();
    for (const Case& c : cases) {
        GameObject& panel = GameObject::Create("Offer");
        // early is attached before the first completion and late before the second. Each must end
        // at 1, because raising the event also drops its listeners. The second call passes no
        // panel and no action, so both are optional.
        int early = 0, late = 0, actions = 0;
        (ledger.events.*c.event).AddListener([&] { ++early; });
        (ledger.*c.complete)(&panel, [&] { ++actions; });
        EXPECT_EQ(Prefs::GetInt(c.key, 0), 1) << c.key;
        EXPECT_EQ(early, 1) << c.key;
        EXPECT_EQ(actions, 1) << c.key;

        (ledger.events.*c.event).AddListener([&] { ++late; });
        (ledger.*c.complete)(nullptr, {});
        EXPECT_EQ(early, 1) << c.key;  // removed after the first raise
        EXPECT_EQ(late, 1) << c.key;

        EXPECT_TRUE(panel.activeSelf());
        RunFor(0.45);
        // The panel goes after about half a second: still there at 0.45, gone by 0.55. The margins
        // leave room for whole frames.
        EXPECT_TRUE(panel.activeSelf()) << c.key;
        RunFor(0.1);
        EXPECT_FALSE(panel.activeSelf()) << c.key;
    }
    // Only the remove-ads row logs this, once for each of its two calls.
    EXPECT_EQ(CountLogged("remove ad function called"), 2);
}

TEST_F(Persistence, CoinsPackPaysIntoTheWalletAndIsOneShot) {
    // Marks the starting grant as done, so the balances below come from the packs alone.
    Prefs::SetInt("CurrencyInitialized", 1);
    VirtualCurrency& wallet = Wallet();
    MyIAPManager& ledger = Ledger();
    std::vector<int> balances;
    // Listeners receive the new balance, not the amount added, hence 300 and then 500.
    wallet.events.onValueChange.AddListener([&](CurrencyType, int b) { balances.push_back(b); });
    int raised = 0, actions = 0;
    ledger.events.onCompleteCoinsPack1.AddListener([&] { ++raised; });
    ledger.OnCompleteCoinsPack1(300, [&] { ++actions; });
    ledger.OnCompleteCoinsPack1(200);
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), 500);
    EXPECT_EQ(balances, (std::vector<int>{300, 500}));
    // Both packs pay out, 300 + 200 = 500, although the flag is already stored at the second. Only
    // the ledger's listener is used up after one raise; the wallet's stays and hears both.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(MyIAPManager::UnlockedCoinsPack1());
}

TEST_F(Persistence, UnlockEverythingWorksWithOrWithoutAnAdManager) {
    MyIAPManager& ledger = Ledger();
    ledger.OnCompleteUnLockEverything();
    GameObject::Create("Ads").AddComponent<PellarisSDK>();
    // Makes sure that the second completion really runs with an ad manager registered.
    ASSERT_TRUE(PellarisSDK::instance);
    ledger.OnCompleteUnLockEverything();
    EXPECT_TRUE(MyIAPManager::UnlockedEverything());
}

TEST_F(Persistence, HideObjectWaitsInScaledTime) {
    MyIAPManager& ledger = Ledger();
    GameObject& shown = GameObject::Create("Shown");
    int hidden = 0;
    ledger.HideObject(&shown, 0.5f, [&] {
        EXPECT_FALSE(shown.activeSelf());  // called after the object went
        ++hidden;
    });
    // At time scale 0 game time stands still, so 120 frames must not use up any of the half
    // second.
    engine::Time::SetTimeScale(0);
    Frames(120);
    EXPECT_TRUE(shown.activeSelf());
    engine::Time::SetTimeScale(1);
    // The full wait is still ahead after the pause, so the same window of 0.45 to 0.55 seconds
    // applies.
    RunFor(0.45);
    EXPECT_TRUE(shown.activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_EQ(hidden, 1);

    // A missing object, or one destroyed during the wait: nothing happens, no callback.
    ledger.HideObject(nullptr, 0.1f, [&] { ++hidden; });
    GameObject& doomed = GameObject::Create("Doomed");
    ledger.HideObject(&doomed, 0.5f, [&] { ++hidden; });
    engine::Destroy(doomed);
    // One second is longer than both waits, 0.1 and 0.5, so a callback that was going to run would
    // have done so.
    RunFor(1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(Persistence, TheFirstLedgerAndWalletStay) {
    MyIAPManager& ledger = Ledger();
    VirtualCurrency& wallet = Wallet();
    int heard = 0;
    wallet.events.onValueChange.AddListener([&](CurrencyType, int) { ++heard; });
    GameObject& copyObject = GameObject::Create("Later scene");
    copyObject.AddComponent<MyIAPManager>();
    copyObject.AddComponent<VirtualCurrency>();
    // A Ref turns false once its object is destroyed, while copyObject would be left dangling and
    // must not be used after the frames.
    engine::Ref<GameObject> copy(copyObject);
    Frames(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(MyIAPManager::instance, &ledger);
    EXPECT_EQ(VirtualCurrency::instance, &wallet);
    // The frames above may have raised the wallet's event for the starting grant, so only the
    // change from here on is compared.
    const int before = heard;
    VirtualCurrency::AddCurrency(CurrencyType::Coin, 5);
    EXPECT_EQ(heard, before + 1);  // the first wallet's listeners are still attached
}

TEST_F(Persistence, TheWalletGrantsTheStartingCoinsOnce) {
    // With a grant of 0 the balance cannot show whether it took place; only the
    // CurrencyInitialized key can.
    GameSettings::Instance().Configuration().playerConfig.initialCoins = 0;
    VirtualCurrency& wallet = Wallet();
    std::vector<int> raised;
    wallet.events.onValueChange.AddListener([&](CurrencyType, int b) { raised.push_back(b); });
    Frames(1);
    EXPECT_EQ(Prefs::GetInt("CurrencyInitialized", 0), 1);
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), 0);
    // The event is raised once even though the amount is 0, so listeners get their first balance
    // in any case.
    EXPECT_EQ(raised, std::vector<int>{0});

    // A later launch never grants again, even when the starting amount changed.
    GameSettings::Instance().Configuration().playerConfig.initialCoins = 750;
    // Stands for a restart: the preference store lives on while the engine is rebuilt. The old
    // engine goes first, because a plain assignment would construct the new one while the old
    // still existed.
    engine.reset();
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{.headless = true, .fixedFrameTime = 1.0f / 60});
    Wallet();
    Frames(1);
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), 0);
}

TEST_F(Persistence, APlainFirstRunGrantsTheShippedStartingCoins) {
    Wallet();
    Frames(1);
    const int initial = GameSettings::Instance().Configuration().playerConfig.initialCoins;
    EXPECT_GT(initial, 0);
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), initial);
}

TEST_F(Persistence, WalletArithmetic) {
    Prefs::SetInt("CurrencyInitialized", 1);
    VirtualCurrency& wallet = Wallet();
    std::vector<int> raised;
    wallet.events.onValueChange.AddListener([&](CurrencyType, int b) { raised.push_back(b); });
    // A value with no currency behind it, to see how the wallet treats unknown kinds.
    const auto other = static_cast<CurrencyType>(1);

    VirtualCurrency::AddCurrency(CurrencyType::Coin, 100);
    VirtualCurrency::SpendCurrency(CurrencyType::Coin, 250);  // callers check; the wallet does not
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), -150);
    VirtualCurrency::AddCurrency(CurrencyType::Coin, -50);
    // A negative amount may be added: -150 - 50 = -200, and the result is stored as it is.
    EXPECT_EQ(Prefs::GetInt("Coin", 0), -200);

    EXPECT_EQ(VirtualCurrency::GetCurrency(other), -1);
    VirtualCurrency::AddCurrency(other, 999);
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), -200);
    // The last entry comes from the unknown currency: the coins stay at -200, yet the event is
    // raised, carrying the -1 that GetCurrency gives for it.
    EXPECT_EQ(raised, (std::vector<int>{100, -150, -200, -1}));

    // Sums beyond 32 bits stop at the limit instead of wrapping to the other sign.
    Prefs::SetInt("Coin", INT_MAX - 5);
    VirtualCurrency::AddCurrency(CurrencyType::Coin, 10);
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), INT_MAX);
    Prefs::SetInt("Coin", 0);
    // Spending INT_MIN means adding 2147483648, one more than an int can hold. Negating it in 32
    // bits would already overflow, so the sum needs a wider type.
    VirtualCurrency::SpendCurrency(CurrencyType::Coin, INT_MIN);
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), INT_MAX);
    Prefs::SetInt("Coin", INT_MIN + 1);
    // The true result lies 9 below INT_MIN, so the balance stops there.
    VirtualCurrency::SpendCurrency(CurrencyType::Coin, 10);
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), INT_MIN);
}

TEST_F(Persistence, ProgressionAdvancesLevelsAndModes) {
    // A settings object of its own, so the two small modes do not touch the loaded catalogue.
    GameSettings settings;
    auto& modes = settings.Configuration().levelsConfig.modesDetail;
    modes = {Mode(1, true), Mode(2, false)};
    modes[0].totalLevels = 3;
    modes[1].totalLevels = 2;
    LevelSelection& level = settings.Selections().level;
    // Passed where no random level may be asked for. A call fails the test but must still return
    // some level.
    auto never = [](int, int) -> int {
        ADD_FAILURE() << "no random level expected";
        return 1;
    };

    // The arguments name the mode and the level just finished: level 2 of 3 leads to level 3,
    // whose key is stored.
    ASSERT_TRUE(LevelProgression::Advance(settings, 1, 2, never));
    EXPECT_EQ(level.ModeNo(), 1);
    EXPECT_EQ(level.LevelNo(), 3);
    EXPECT_EQ(Prefs::GetInt("M1_L3", 0), 1);

    // Level 3 is the last of mode 1, so play moves to level 1 of mode 2. Both the mode's key and
    // the level's key are stored, and the mode's cached field follows.
    ASSERT_TRUE(LevelProgression::Advance(settings, 1, 3, never));
    EXPECT_EQ(level.ModeNo(), 2);
    EXPECT_EQ(level.LevelNo(), 1);
    EXPECT_EQ(Prefs::GetInt("M2_L1", 0), 1);
    EXPECT_EQ(Prefs::GetInt("M2", 0), 1);
    EXPECT_TRUE(modes[1].unlocked);

    // After the last level of the last mode: a random level of it, and no key.
    int asked = 0;
    // The callback receives 1 and the mode's totalLevels. The upper end is included, as the answer
    // 2 is accepted and becomes the selected level.
    ASSERT_TRUE(LevelProgression::Advance(settings, 2, 2, [&](int min, int max) {
        ++asked;
        EXPECT_EQ(min, 1);
        EXPECT_EQ(max, 2);
        return 2;
    }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(level.ModeNo(), 2);
    EXPECT_EQ(level.LevelNo(), 2);
    EXPECT_FALSE(Prefs::HasKey("M2_L2"));

    // Mode 5 is not in the list: the call returns false, logs the number and leaves the selection
    // where it was.
    EXPECT_FALSE(LevelProgression::Advance(settings, 5, 1, never));
    EXPECT_TRUE(Logged("Invalid mode number 5"));
    EXPECT_EQ(level.ModeNo(), 2);
}

TEST_F(Persistence, ContentBindingsReachTheLedger) {
    // Has to come before Invoke, since the bindings below name the component and its methods as
    // text.
    MyIAPManager::RegisterBindings();
    MyIAPManager& ledger = Ledger();
    Prefs::SetInt("CurrencyInitialized", 1);
    GameObject& badge = GameObject::Create("Badge");
    engine::Event<> clicked;
    // A binding holds the target object, the component name, the method name and one argument,
    // here the object to hide.
    clicked.AddBinding({&ledger.gameObject(), "MyIAPManager", "OnCompleteUnlockAllLevels",
                        engine::Ref<GameObject>(&badge)});
    clicked.AddBinding({&ledger.gameObject(), "MyIAPManager", "OnCompleteCoinsPack1", 40});
    // Without an argument there is no amount to pay: the call is logged and adds nothing, so the
    // balance stays at the 40 from the binding before it.
    clicked.AddBinding({&ledger.gameObject(), "MyIAPManager", "OnCompleteCoinsPack1", {}});
    clicked.Invoke();
    EXPECT_TRUE(MyIAPManager::UnlockedAllLevels());
    EXPECT_EQ(VirtualCurrency::GetCurrency(CurrencyType::Coin), 40);
    EXPECT_TRUE(Logged("bound without a coin amount"));
    // Longer than the half-second wait after which the completion hides the object it was given.
    RunFor(0.6);
    EXPECT_FALSE(badge.activeSelf());
}
