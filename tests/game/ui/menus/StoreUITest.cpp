/*
 * Plays through the store, the not-enough-cash dialogue and the unlock-everything dialogue,
 * checking advert counters, coins, unlock flags and claimed badges. Open loads the menu scene,
 * builds the three screens on the main menu's canvas, registers them with the UI manager and shows
 * the store. Watch then takes one offer through question, advert and reward, and the tests compare
 * Prefs and labels afterwards. State meant to be read back from storage is written before Open.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MyIAPManager.h"
#include "game/data/PrefKeys.h"
#include "game/ui/menus/NotEnoughCashPanelUI.h"
#include "game/ui/menus/StoreBuilder.h"
#include "game/ui/menus/StoreButtonUI.h"
#include "game/ui/menus/StoreUI.h"
#include "game/ui/menus/UnlockEverythingUI.h"
#include "tests/game/ui/menus/MenuFixture.h"

using Menus = UIManager::Menus;

// The real store and not-enough-cash dialogue in the menu scene, with an unlock ledger.
class StoreTest : public MenuTest {
protected:
    // The screens are handed to the manager before the store is shown, since SetActiveMenu and
    // SetActiveDialogue find them through those fields.
    void Open() {
        Load();
        // A ledger that is already up is kept, so there is one instance to answer the store.
        if (!MyIAPManager::instance)
            engine::GameObject::Create("IAP Manager").AddComponent<MyIAPManager>();
        engine::RectTransform& canvas = *manager->mainmenu->transform()
                                             .parent()
                                             ->gameObject()
                                             .GetComponent<engine::RectTransform>();
        storeUi = &BuildStore(canvas);
        manager->store = &storeUi->gameObject();
        cash = &BuildNotEnoughCash(canvas);
        manager->dialogue.notEnoughCash = &cash->gameObject();
        everything = &BuildUnlockEverything(canvas);
        manager->dialogue.unlockEverything = &everything->gameObject();
        manager->SetActiveMenu(Menus::Store, true, "MM", true);
        Frames(2);
    }

    // Taps the offer, confirms the question and plays the advert: to its end, or closed early.
    void Watch(StoreButtonUI& offer, bool toTheEnd = true) {
        // An ASSERT in this helper ends the helper and not the calling test, so the test's own
        // checks still run after a failed step.
        offer.button->Press();
        ASSERT_TRUE(Active(manager->adConfirmationPanel));
        manager->adYesButton->Press();
        Frames(2);
        ASSERT_TRUE(network.rewardShow);
        if (toTheEnd) network.rewardShow->onUserEarnedReward();
        network.rewardShow->onClose();
        // Dropping the finished show keeps the next call's ASSERT from passing on the old advert.
        network.rewardShow.reset();
        RunFor(1);
    }

    static bool Claimed(const StoreButtonUI& offer) { return Active(offer.image_Claimed); }

    engine::Ref<StoreUI> storeUi;
    engine::Ref<NotEnoughCashPanelUI> cash;
    engine::Ref<UnlockEverythingUI> everything;
};

// Pointers to members let one test body serve both offers: the row names the button and label
// inside StoreUI, and the object is supplied once Open has built it.
struct CounterCase {
    const char* name;
    engine::Ref<StoreButtonUI> StoreUI::*offer;
    engine::Ref<engine::Text> StoreUI::*label;
    const char* key;
    const char* flag;
    int limit;
};

class StoreCounter : public StoreTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(StoreCounter, EachWatchedAdvertCountsOnceAndTheLastOneUnlocks) {
    const CounterCase& c = GetParam();
    Open();
    // Get() yields the StoreUI, ->* picks the row's Ref inside it and the outer * reaches the
    // button.
    StoreButtonUI& offer = *(storeUi.Get()->*c.offer);
    engine::Text& label = *(storeUi.Get()->*c.label);
    EXPECT_EQ(label.text(), "0");

    Watch(offer, false);  // closed before its end: nothing
    EXPECT_EQ(engine::Prefs::GetInt(c.key, 0), 0);
    // Runs limit - 1 times: with a limit of 3, say, i takes 1 and 2, the counter stands at 2 and
    // the flag is still 0. The advert closed early above must not have counted, or the sum would
    // be one too high.
    for (int i = 1; i < c.limit; ++i) Watch(offer);
    EXPECT_EQ(engine::Prefs::GetInt(c.key, 0), c.limit - 1);
    EXPECT_EQ(label.text(), std::to_string(c.limit - 1));
    EXPECT_EQ(engine::Prefs::GetInt(c.flag, 0), 0);
    EXPECT_TRUE(offer.button->interactable());

    Watch(offer);
    EXPECT_EQ(engine::Prefs::GetInt(c.key, 0), c.limit);
    EXPECT_EQ(label.text(), std::to_string(c.limit));
    EXPECT_EQ(engine::Prefs::GetInt(c.flag, 0), 1);
    EXPECT_FALSE(offer.button->interactable());
    // The badge follows at the next showing.
    manager->SetActiveMenu(Menus::MainMenu, true, "Shop", true);
    manager->SetActiveMenu(Menus::Store, true, "MM", true);
    Frames(1);
    EXPECT_TRUE(Claimed(offer));
}

INSTANTIATE_TEST_SUITE_P(
    Offers, StoreCounter,
    ::testing::Values(CounterCase{"AllVehicles", &StoreUI::button_UnlockAllVehicles,
                                  &StoreUI::bikeAdCount, PrefKeys::AdCountBike,
                                  "iap_UnlockAllVehicles", StoreUI::kAdvertsForAllVehicles},
                      CounterCase{"Everything", &StoreUI::button_UnlockEverything,
                                  &StoreUI::unlockAllAdCount, PrefKeys::AdCountAll,
                                  "iap_UnlockEverything", StoreUI::kAdvertsForEverything}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, CountersAndBadgesAreReadBackAfterARebuild) {
    engine::Prefs::SetInt(PrefKeys::AdCountBike, 4);
    engine::Prefs::SetInt(PrefKeys::AdCountAll, 15);
    engine::Prefs::SetInt("iap_UnlockEverything", 1);
    Open();
    EXPECT_EQ(storeUi->bikeAdCount->text(), "4");
    EXPECT_EQ(storeUi->unlockAllAdCount->text(), "15");
    // Asks each badge for its own switch, because two of these offers are hidden as a whole and a
    // badge under a hidden parent does not count as active.
    for (const auto& offer : {storeUi->button_CoinsPack_1, storeUi->button_RemoveAds,
                              storeUi->button_UnlockAllVehicles, storeUi->button_UnlockEverything})
        EXPECT_TRUE(offer->image_Claimed->gameObject().activeSelf());
    // Nothing is sold for money here.
    EXPECT_FALSE(Active(storeUi->button_CoinsPack_1));
    EXPECT_FALSE(Active(storeUi->button_RemoveAds));
}

TEST_F(StoreTest, FreeCoinsPayOncePerWatchedAdvert) {
    Open();
    const int before = Coins();
    Watch(*storeUi->button_AD_FreeCoins);
    EXPECT_EQ(Coins(), before + GameSettings::Instance().Configuration().playerConfig.freeCoins);
    EXPECT_FALSE(Active(manager->adConfirmationPanel));
    // Closed early, so the total must stay at one payment.
    Watch(*storeUi->button_AD_FreeCoins, false);
    EXPECT_EQ(Coins(), before + GameSettings::Instance().Configuration().playerConfig.freeCoins);
}

TEST_F(StoreTest, NotEnoughCashOpensAndItsStoreButtonGoesToTheStore) {
    Open();
    // Leaves the store first, so that finding it active at the end proves the dialogue's button
    // opened it.
    manager->SetActiveMenu(Menus::MainMenu, true, "Shop", true);
    manager->SetActiveDialogue(UIManager::DialoguesEnum::NotEnoughCash, true);
    Frames(1);
    ASSERT_TRUE(Active(cash->gameObject()));
    cash->button_Store->Press();
    EXPECT_FALSE(Active(cash->gameObject()));
    EXPECT_TRUE(Active(storeUi->gameObject()));
    EXPECT_TRUE(Logged("Analytics: scene=NE_NotEnoughCash event=_Shop val=0"));
}

TEST_F(StoreTest, NotEnoughCashFreeCoinsCloseTheDialogueWithTheReward) {
    Open();
    manager->SetActiveDialogue(UIManager::DialoguesEnum::NotEnoughCash, true);
    Frames(1);
    const int before = Coins();
    // No question is asked on this path: the press leads to the advert without adYesButton, and
    // the dialogue stays open until the reward is in.
    cash->button_FreeCash->Press();
    Frames(2);
    ASSERT_TRUE(network.rewardShow);
    EXPECT_TRUE(Active(cash->gameObject()));
    network.rewardShow->onUserEarnedReward();
    network.rewardShow->onClose();
    RunFor(1);
    EXPECT_EQ(Coins(), before + GameSettings::Instance().Configuration().playerConfig.freeCoins);
    EXPECT_FALSE(Active(cash->gameObject()));
}

// With the levels unlocked, the badges follow the unlock-everything dialogue: closing it by
// its cross refreshes them without showing the store again.
TEST_F(StoreTest, ClosingTheUnlockDialogueRefreshesTheBadges) {
    engine::Prefs::SetInt("iap_UnlockAllLevels", 1);
    Open();
    // Shows that the badge is off beforehand; the flag is then written straight to Prefs, which
    // leaves closing the dialogue as the step that refreshes it.
    ASSERT_FALSE(Claimed(*storeUi->button_UnlockAllVehicles));
    everything->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(Active(everything->button_BuyNow1));  // nothing is sold for money here
    engine::Prefs::SetInt("iap_UnlockAllVehicles", 1);
    everything->button_Cross->Press();
    EXPECT_FALSE(Active(everything->gameObject()));
    EXPECT_TRUE(Claimed(*storeUi->button_UnlockAllVehicles));
}
