/*
 * Runs the garage screen with real bikes on a stand: the two ways in and out, the card list,
 * buying with coins, unlocking by adverts, the start of a run and the statistics bars. Build puts
 * the garage behind the main menu; OpenFromMainMenu and OpenFromLevels go on to show its widgets,
 * each by its own route, and the route decides which Select button appears. Stored choices,
 * ownership and catalogue prices are written before these calls so that the garage starts from
 * them. The bike on the stand and the stored choice are separate, and many checks turn on that
 * difference.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/BikeController.h"
#include "game/data/MyIAPManager.h"
#include "game/data/PrefKeys.h"
#include "game/player/PlayerVehicle.h"
#include "game/player/PreviewVehicle.h"
#include "game/player/TrackPad.h"
#include "game/player/VehicleTemplates.h"
#include "game/ui/menus/GarageBuilder.h"
#include "game/ui/menus/SpecItemUI.h"
#include "game/ui/menus/SpecificationPanelUI.h"
#include "game/ui/menus/VehicleButtonUI.h"
#include "game/ui/panels/AdLoadingUI.h"
#include "tests/game/ui/menus/MenuFixture.h"

using Menus = UIManager::Menus;
using engine::Prefs;

namespace {

// The real garage in the menu scene, with the catalogue's bikes, a stand and its camera. The
// stored choice is bike 1 (owned from the start); the others are locked.
class GarageTest : public MenuTest {
protected:
    // The fixture leaves the garage out because Build makes the real one. The templates are
    // registered before a scene exists, since Build already needs a bike to stand up. A fixed step
    // of 0.02 gives 50 physics steps a second.
    GarageTest() {
        screens.garage = false;
        engine::Time::SetFixedDeltaTime(0.02f);
        engine->AddSystem<engine::PhysicsSystem>();
        RegisterVehicleTemplates();
    }

    // Loads the menu scene with the garage dressing the stand behind the main menu.
    VehicleSelectionUI& Build() {
        Load();
        if (!MyIAPManager::instance)
            engine::GameObject::Create("IAP Manager").AddComponent<MyIAPManager>();
        engine::RectTransform& canvas = *manager->mainmenu->transform()
                                             .parent()
                                             ->gameObject()
                                             .GetComponent<engine::RectTransform>();
        stand = &engine::GameObject::Create("Vehicles").transform();
        camera =
            &engine::GameObject::Create("Garage FreeLook").AddComponent<engine::FreeLookCamera>();
        garage = &BuildVehicleSelection(canvas, *stand, *camera);
        // Given to the manager once it is built; the main menu stays current, so what the frames
        // below start is the garage in its background form.
        manager->vehicleSelection = garage;
        wait = &BuildAdLoadingUI(canvas);
        Frames(2);
        return *garage;
    }
    // Opened the way the player does: the main menu's Garage button, or level selection's Next.
    VehicleSelectionUI& OpenFromMainMenu() {
        Build();
        // The main menu offered no Garage button before the garage was built here.
        manager->mainmenu->OnClickGarageButton();
        Frames(3);
        return *garage;
    }
    VehicleSelectionUI& OpenFromLevels() {
        Build();
        // Level selection is shown first so that the garage has a menu to go back to, and the tag
        // LS marks the route.
        manager->SetActiveMenu(Menus::LevelSelection, true, "MS", true);
        manager->SetActiveMenu(Menus::VehicleSelection, true, "LS", true);
        Frames(3);
        return *garage;
    }

    // Needs an open garage: leaving it empties vehicleButtons, and at() then throws. Bike 3 is
    // at(2).
    VehicleButtonUI& Card(int id) { return *garage->vehicleButtons.at(std::size_t(id - 1)); }
    static bool Green(VehicleButtonUI& card) { return Active(card.image_Selector_Green); }
    static bool Red(VehicleButtonUI& card) { return Active(card.image_Selector_Red); }
    static std::string TextOf(const engine::Ref<engine::Text>& label) { return label->text(); }
    // A live reference, so a test can change a price and the garage will read the new one.
    static VehicleProperties::VehicleData& Catalogue(int id) {
        return GameSettings::Instance().VehicleProperties().vehiclesData.at(std::size_t(id - 1));
    }
    // Falls back to 1 when nothing has been stored.
    static int ChosenId() { return Prefs::GetInt(PrefKeys::VehicleId, 1); }
    // Names the model now on the stand, or gives an empty text when none stands there. The tests
    // compare it with the catalogue's playerVehicle.
    std::string OnStand() const {
        return garage->displayModel ? garage->displayModel->gameObject().name() : "";
    }

    // Confirms the garage's advert question and plays the advert to its end.
    void WatchAd() {
        // Expects a locked bike on the stand, since an owned one has no advert button. A failed
        // ASSERT leaves this helper and not the test that called it.
        garage->button_Ad_UnlockNow->Press();
        ASSERT_TRUE(Active(manager->adConfirmationPanel));
        EXPECT_EQ(manager->adText->text(), VehicleSelectionUI::kAdQuestion);
        manager->adYesButton->Press();
        EXPECT_FALSE(Active(manager->adConfirmationPanel));
        Frames(2);
        ASSERT_TRUE(network.rewardShow);
        network.rewardShow->onUserEarnedReward();
        network.rewardShow->onClose();
        // Cleared so that the next round has to bring up an advert of its own to pass the ASSERT.
        network.rewardShow.reset();
        RunFor(1);
    }

    engine::Ref<VehicleSelectionUI> garage;
    engine::Ref<engine::Transform> stand;
    engine::Ref<engine::FreeLookCamera> camera;
    engine::Ref<AdLoadingUI> wait;
};

// ---- Behind the main menu.

TEST_F(GarageTest, BehindTheMainMenuTheChosenBikeStandsWithTheWidgetsHidden) {
    Prefs::SetInt(PrefKeys::Vehicle(3), 1);
    // Owned as well as chosen, and not bike 1, so the model cannot be there by fallback.
    Prefs::SetInt(PrefKeys::VehicleId, 3);
    Build();
    EXPECT_TRUE(Active(garage));
    EXPECT_FALSE(Active(garage->container));
    EXPECT_FALSE(Active(garage->text_Title));
    EXPECT_EQ(OnStand(), Catalogue(3).playerVehicle);
    EXPECT_EQ(garage->displayModel->transform().parent(), stand.TryGet());
    // The bike is a display piece: nobody rides it and it stays on the stand once started.
    EXPECT_FALSE(garage->displayModel->VehicleController()->canControl());
    // Half a second is 25 physics steps at 0.02, after which the bike must still hang under the
    // stand.
    RunFor(0.5f);
    EXPECT_EQ(garage->displayModel->transform().parent(), stand.TryGet());
    // Dimmer here than with the garage open, where GarageRoutes expects 3.
    EXPECT_EQ(garage->displayModel->previewProperties->headLights[0]->flareBrightness, 2);
}

TEST_F(GarageTest, UntouchedTheCameraDriftsRoundTheStandAndADragTakesOver) {
    Build();
    Frames(1);
    EXPECT_EQ(camera->xAxis.inputAxisValue, VehicleSelectionUI::kIdleOrbitInput);
    EXPECT_EQ(camera->yAxis.inputAxisValue, 0);
    manager->mainmenu->OnClickGarageButton();
    Frames(3);
    TrackPad& pad = *garage->trackPad;
    // The pad is set by hand and Update called directly, so no frame comes between to overwrite
    // the values; they must reach the camera unchanged.
    pad.pressed = true;
    pad.xValue = 0.3f;
    pad.yValue = -0.2f;
    garage->Update();
    EXPECT_EQ(camera->xAxis.inputAxisValue, 0.3f);
    EXPECT_EQ(camera->yAxis.inputAxisValue, -0.2f);
}

TEST_F(GarageTest, AStoredChoiceOutsideTheCatalogueFallsBackToTheFirstBike) {
    Prefs::SetInt(PrefKeys::VehicleId, 99);
    Build();
    EXPECT_TRUE(Logged("Invalid Vehicle id passed."));
    EXPECT_EQ(OnStand(), Catalogue(1).playerVehicle);
    // The default in ChosenId applies to a missing key, so reading 1 here means the stored 99 was
    // replaced.
    EXPECT_EQ(ChosenId(), 1);
}

// ---- The two ways in.

struct RouteCase {
    const char* name;
    bool fromMainMenu;
    bool selectToMenu;  // which Select an owned bike offers
    // Follows NE_ in the analytics scene when Back is pressed.
    const char* backEvent;
    Menus backTo;
};
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class GarageRoutes : public GarageTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(GarageRoutes, OwnedBikeOffersTheRouteSelectAndBackReturnsTheWayIn) {
    const RouteCase& c = GetParam();
    c.fromMainMenu ? OpenFromMainMenu() : OpenFromLevels();
    EXPECT_TRUE(Active(garage->container));
    EXPECT_TRUE(Active(garage->button_Back));
    // Holds the way in while the garage is open; the Select on offer and the menu that Back
    // returns to must agree with it.
    EXPECT_EQ(garage->backToMainMenu, c.fromMainMenu);
    EXPECT_EQ(Active(garage->button_SelectToMenu), c.selectToMenu);
    EXPECT_EQ(Active(garage->button_SelectToModeSelection), !c.selectToMenu);
    EXPECT_FALSE(Active(garage->button_Buy));
    EXPECT_FALSE(Active(garage->button_Ad_UnlockNow));
    EXPECT_EQ(garage->displayModel->previewProperties->headLights[0]->flareBrightness, 3);
    log.clear();

    garage->button_Back->Press();
    EXPECT_TRUE(Logged(std::string("scene=NE_") + c.backEvent));
    EXPECT_EQ(manager->currentMenu.TryGet(), manager->MenuRoot(c.backTo));
    // Left: the widgets go, the root and the bike stay.
    EXPECT_TRUE(Active(garage));
    EXPECT_FALSE(Active(garage->container));
    EXPECT_FALSE(Active(garage->button_Back));
    EXPECT_TRUE(garage->vehicleButtons.empty());
    EXPECT_FALSE(GameSettings::Instance().GameplayVariables().garageVisited);
    EXPECT_EQ(OnStand(), Catalogue(1).playerVehicle);
}

INSTANTIATE_TEST_SUITE_P(
    WaysIn, GarageRoutes,
    ::testing::Values(RouteCase{"FromMainMenu", true, true, "INV_Back", Menus::MainMenu},
                      RouteCase{"FromLevelSelection", false, false, "INV", Menus::LevelSelection}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageTest, SelectFromTheMainMenuRouteReturnsToTheMainMenu) {
    OpenFromMainMenu();
    log.clear();
    // This route's Select goes back to the menu the player came from instead of starting a run;
    // the tag INV_Select tells it apart from INV_Back in the log.
    garage->button_SelectToMenu->Press();
    EXPECT_TRUE(Logged("scene=NE_INV_Select event=_MM"));
    EXPECT_EQ(manager->currentMenu.TryGet(), manager->MenuRoot(Menus::MainMenu));
    EXPECT_FALSE(GameSettings::Instance().GameplayVariables().garageVisited);
}

TEST_F(GarageTest, AHandOffFromARunOpensTheGarageOnTheRunRoute) {
    Build();
    GameSettings::Instance().Selections().fromScreen = "LC";
    // The tag LC is neither of the two ways above, yet the garage offers the mode-selection
    // Select, as it does when entered from the levels.
    manager->SetActiveMenu(Menus::VehicleSelection, true, "LC", true);
    Frames(3);
    EXPECT_TRUE(Active(garage->container));
    EXPECT_TRUE(Active(garage->button_SelectToModeSelection));
    EXPECT_TRUE(Logged("scene=NE_LC event=_INV"));
}

TEST_F(GarageTest, TheListHasOneCardPerBikeInCatalogueOrder) {
    Prefs::SetInt(PrefKeys::Vehicle(2), 1);
    OpenFromLevels();
    const auto& catalogue = GameSettings::Instance().VehicleProperties().vehiclesData;
    ASSERT_EQ(garage->vehicleButtons.size(), catalogue.size());
    for (const auto& entry : catalogue) {
        VehicleButtonUI& card = Card(entry.id);
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(card.VehicleId(), entry.id);
        EXPECT_EQ(card.text_Name->text(), entry.name);
        EXPECT_EQ(card.text_Price->text(), std::to_string(entry.price));
        // Owned bikes (1 by default, 2 stored) carry no price tag.
        EXPECT_EQ(Active(card.priceContainer), entry.id > 2);
        EXPECT_EQ(Green(card), entry.id == 1);
        EXPECT_FALSE(Red(card));
    }
    // Showing and leaving again builds the list afresh, numbered from 1.
    manager->SetActiveMenu(Menus::LevelSelection, true, "INV", true);
    Frames(1);
    manager->SetActiveMenu(Menus::VehicleSelection, true, "LS", true);
    Frames(3);
    // The same size again: cards left over from the first showing would make the list longer.
    ASSERT_EQ(garage->vehicleButtons.size(), catalogue.size());
    EXPECT_EQ(Card(1).VehicleId(), 1);
}

// ---- Tapping the cards.

TEST_F(GarageTest, TappingAnOwnedBikeChoosesItAtOnceAndFramesItGreen) {
    Prefs::SetInt(PrefKeys::Vehicle(4), 1);
    OpenFromLevels();
    // Ownership alone decides here: the tap stores the choice at once, with no Select in between.
    Card(4).button->Press();
    EXPECT_EQ(ChosenId(), 4);
    EXPECT_EQ(OnStand(), Catalogue(4).playerVehicle);
    EXPECT_TRUE(Green(Card(4)));
    EXPECT_FALSE(Green(Card(1)));
    EXPECT_TRUE(Active(garage->button_SelectToModeSelection));
}

TEST_F(GarageTest, TappingALockedBikeFramesItRedAndKeepsTheChoice) {
    OpenFromLevels();
    Card(3).button->Press();
    EXPECT_EQ(ChosenId(), 1);
    EXPECT_EQ(OnStand(), Catalogue(3).playerVehicle);
    // Two frames can be up together: red marks the locked bike being looked at, green the stored
    // choice, which the tap leaves at bike 1.
    EXPECT_TRUE(Red(Card(3)));
    EXPECT_FALSE(Green(Card(3)));
    EXPECT_TRUE(Green(Card(1)));
    EXPECT_TRUE(Active(garage->button_Buy));
    EXPECT_TRUE(Active(garage->button_Ad_UnlockNow));
    EXPECT_FALSE(Active(garage->button_SelectToModeSelection));
    EXPECT_FALSE(Active(garage->button_SelectToMenu));
    EXPECT_EQ(garage->text_BuyPrice->text(), std::to_string(Catalogue(3).price));
    EXPECT_EQ(TextOf(garage->adCountTex), "0");
    EXPECT_EQ(TextOf(garage->adLimitText), "3");
    // Another locked one moves the red frame.
    Card(5).button->Press();
    EXPECT_FALSE(Red(Card(3)));
    EXPECT_TRUE(Red(Card(5)));
}

TEST_F(GarageTest, TappingTheBikeOnTheStandChangesNothing) {
    OpenFromLevels();
    Card(2).button->Press();
    // Kept for comparison and not dereferenced. The frame below gives a destroyed model time to
    // go, so the Ref check would notice one that was torn down.
    const PlayerVehicle* shown = garage->displayModel.TryGet();
    Card(2).button->Press();
    Frames(1);
    EXPECT_EQ(garage->displayModel.TryGet(), shown);
    EXPECT_TRUE(garage->displayModel);
}

TEST_F(GarageTest, OneBikeStandsAtATime) {
    OpenFromLevels();
    for (int id : {2, 3, 4, 1}) Card(id).button->Press();
    // Counted after a frame, so models replaced by the four taps have had time to leave.
    Frames(1);
    EXPECT_EQ(stand->childCount(), 1u);
}

TEST_F(GarageTest, TheCardOfTheChosenBikeIsCentredInTheList) {
    Prefs::SetInt(PrefKeys::Vehicle(6), 1);
    Prefs::SetInt(PrefKeys::VehicleId, 6);
    OpenFromLevels();
    engine::ScrollRect& list = *garage->scrollRect_Vehicles;
    // The expected position is asked of the list itself for that card's rectangle, so the check
    // does not depend on card widths or the number of bikes.
    const float centred = list.NormalizedPositionToCenter(*Card(6).RectTransform()).x;
    EXPECT_NEAR(list.horizontalNormalizedPosition(), centred, 1e-4f);
}

// ---- Buying.

struct BuyCase {
    const char* name;
    int coins;
    int price;
    bool bought;
    int coinsAfter;
};
void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

class GarageBuy : public GarageTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(GarageBuy, BuysWithEnoughCoinsAndOtherwiseOpensNotEnoughCash) {
    const BuyCase& c = GetParam();
    // Changed before the garage opens, so cards and Buy button are built with the row's price. The
    // coins are set after opening, so the purchase has to read the purse at the press.
    Catalogue(2).price = c.price;
    OpenFromMainMenu();
    Prefs::SetInt(PrefKeys::Coin, c.coins);
    Card(2).button->Press();
    garage->button_Buy->Press();
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Active(manager->dialogue.notEnoughCash), !c.bought);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Vehicle(2), 0), c.bought ? 1 : 0);
    EXPECT_EQ(ChosenId(), c.bought ? 2 : 1);
    EXPECT_EQ(Active(garage->button_Buy), !c.bought);
    EXPECT_EQ(Active(garage->button_SelectToMenu), c.bought);
    EXPECT_EQ(Active(Card(2).priceContainer), !c.bought);
    EXPECT_EQ(Green(Card(2)), c.bought);
    EXPECT_EQ(Red(Card(2)), !c.bought);
}

// Row Exactly fixes the comparison as price <= coins: 500 for 500 goes through and leaves 0. 400
// for 500 is refused with the purse untouched, and 2600 - 2500 leaves 100.
INSTANTIATE_TEST_SUITE_P(Coins, GarageBuy,
                         ::testing::Values(BuyCase{"OneHundredShort", 400, 500, false, 400},
                                           BuyCase{"Exactly", 500, 500, true, 0},
                                           BuyCase{"WithChange", 2600, 2500, true, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageTest, AnOwnedBikeIsNeverChargedAgain) {
    OpenFromLevels();
    Prefs::SetInt(PrefKeys::Coin, 5000);
    // The handler is called directly because the Buy button is hidden for bike 1, which is owned.
    garage->OnClickBuyButton();
    EXPECT_EQ(Coins(), 5000);
}

// ---- Unlocking by adverts: bike n needs n of them.

TEST_F(GarageTest, EachEarnedAdvertCountsAndTheLastUnlocksAndChoosesTheBike) {
    OpenFromLevels();
    Card(3).button->Press();
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE("advert " + std::to_string(watched));
        // Still locked before each round: the counter stands at 0, 1 and 2 here, and ownership
        // comes with the third advert.
        EXPECT_EQ(Prefs::GetInt(PrefKeys::Vehicle(3), 0), 0);
        WatchAd();
        EXPECT_EQ(Prefs::GetInt(PrefKeys::VehicleAdCount(3), 0), watched);
        EXPECT_EQ(TextOf(garage->adCountTex), std::to_string(watched));
    }
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Vehicle(3), 0), 1);
    EXPECT_EQ(ChosenId(), 3);
    EXPECT_TRUE(garage->UnlockVehicleReward());
    EXPECT_FALSE(Active(garage->button_Ad_UnlockNow));
    EXPECT_TRUE(Active(garage->button_SelectToModeSelection));
    EXPECT_FALSE(Active(Card(3).priceContainer));
    // A fourth reward on the same bike leaves the counter where it stopped.
    garage->adcount();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::VehicleAdCount(3), 0), 3);
}

struct CounterCase {
    const char* name;
    int vehicle;
    int stored;  // adverts watched before
    int after;   // after one more reward
    bool unlocked;
};
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

class GarageAdCounter : public GarageTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(GarageAdCounter, OneRewardMovesTheCounterOfTheBikeOnTheStand) {
    const CounterCase& c = GetParam();
    Prefs::SetInt(PrefKeys::VehicleAdCount(c.vehicle), c.stored);
    OpenFromLevels();
    Card(c.vehicle).button->Press();
    EXPECT_EQ(TextOf(garage->adCountTex), std::to_string(c.stored));
    EXPECT_EQ(TextOf(garage->adLimitText), std::to_string(c.vehicle));
    // Goes straight to the reward step, past question and advert. The counter rises by one and the
    // bike unlocks once it reaches the bike's id: bike 5 goes from 2 to 3 and stays locked, bike 2
    // from 1 to 2 and is unlocked.
    garage->adcount();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::VehicleAdCount(c.vehicle), 0), c.after);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::Vehicle(c.vehicle), 0), c.unlocked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, GarageAdCounter,
                         ::testing::Values(CounterCase{"SecondBikeFirstAdvert", 2, 0, 1, false},
                                           CounterCase{"SecondBikeLastAdvert", 2, 1, 2, true},
                                           CounterCase{"FifthBikeHalfWay", 5, 2, 3, false},
                                           CounterCase{"SixthBikeLastAdvert", 6, 5, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageTest, TheRewardCountsForTheBikeOnTheStandWhenItArrives) {
    OpenFromLevels();
    Card(3).button->Press();
    garage->button_Ad_UnlockNow->Press();
    manager->adYesButton->Press();
    Frames(2);
    ASSERT_TRUE(network.rewardShow);
    // The bike is changed between asking and earning. The reward looks at the stand when it
    // arrives, so bike 4 gets the count and bike 3 stays at 0.
    Card(4).button->Press();
    network.rewardShow->onUserEarnedReward();
    network.rewardShow->onClose();
    network.rewardShow.reset();
    RunFor(1);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::VehicleAdCount(3), 0), 0);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::VehicleAdCount(4), 0), 1);
}

TEST_F(GarageTest, ABikeUnlockedByAdvertsStandsAfterARestartWithoutFault) {
    // The same three entries that a finished advert unlock leaves behind, so Build starts as it
    // would in a new session.
    Prefs::SetInt(PrefKeys::VehicleAdCount(2), 2);
    Prefs::SetInt(PrefKeys::Vehicle(2), 1);
    Prefs::SetInt(PrefKeys::VehicleId, 2);
    Build();
    EXPECT_EQ(OnStand(), Catalogue(2).playerVehicle);
    EXPECT_FALSE(Active(garage->container));
    EXPECT_EQ(ChosenId(), 2);
    EXPECT_FALSE(Logged("Exception"));
}

TEST_F(GarageTest, ALockedChoiceIsNeverOfferedASelect) {
    // A stored choice the player does not own (an edited or stale store).
    Prefs::SetInt(PrefKeys::VehicleId, 5);
    OpenFromLevels();
    EXPECT_EQ(OnStand(), Catalogue(5).playerVehicle);
    EXPECT_FALSE(Active(garage->button_SelectToModeSelection));
    EXPECT_FALSE(Active(garage->button_SelectToMenu));
    EXPECT_TRUE(Active(garage->button_Buy));
}

TEST_F(GarageTest, TheUnlockAllListenerUnlocksEveryBikeOnTheNextCompletionOnly) {
    OpenFromLevels();
    garage->OnClickUnlockAllCars();
    // Completion is raised by hand, in place of a purchase; the listener added by the click then
    // unlocks the bikes and the open list drops its price tags.
    MyIAPManager::instance->OnCompleteUnlockAllVehicles();
    for (const auto& entry : GameSettings::Instance().VehicleProperties().vehiclesData) {
        EXPECT_EQ(Prefs::GetInt(PrefKeys::Vehicle(entry.id), 0), 1) << entry.name;
        EXPECT_FALSE(Active(Card(entry.id).priceContainer)) << entry.name;
    }
}

// ---- Starting the run.

TEST_F(GarageTest, WithoutAdvertsSelectLoadsTheModesSceneAtOnce) {
    Prefs::SetInt(PrefKeys::RemoveAds, 1);
    // The mode number ends up in the scene name: mode 2 asks for GamePlay Theme 2.
    GameSettings::Instance().Selections().level.SetModeNo(2);
    OpenFromLevels();
    garage->button_SelectToModeSelection->Press();
    Frames(2);
    // There is no such scene in this test: the loader names the one it was asked for.
    EXPECT_TRUE(Logged("GamePlay Theme 2"));
}

TEST_F(GarageTest, OtherwiseTheAdvertWaitRunsFirstAndTheSceneLoadsWhenItCloses) {
    GameSettings::Instance().Selections().level.SetModeNo(2);
    OpenFromLevels();
    garage->button_SelectToModeSelection->Press();
    Frames(2);
    EXPECT_TRUE(Active(wait));
    // Checked while the panel is up, which shows that the load waits; 0.2 seconds after its
    // configured duration the request must be there.
    EXPECT_FALSE(Logged("GamePlay Theme 2"));
    RunFor(GameSettings::Instance().Configuration().settingsConfig.adLoadingDuration + 0.2);
    EXPECT_TRUE(Logged("GamePlay Theme 2"));
}

// ---- The statistics card.

class SpecificationsTest : public GarageTest {
protected:
    SpecificationPanelUI& Panel() {
        // Opening the garage may already have moved the bars, so the tests first bring the power
        // bar to 0.
        OpenFromLevels();
        return *garage->specifications;
    }
    static float Fill(const engine::Ref<SpecItemUI>& item) { return item->image_Fill->fillAmount; }
    // Figures are out of 100, a full bar: 50 fills to 0.5 and 25 to 0.25.
    static VehicleProperties::VehicleData Stats(int power, int fuel, int brake, int accel) {
        VehicleProperties::VehicleData vd;
        vd.name = "Test Bike";
        vd.power = power;
        vd.fuel = fuel;
        vd.brake = brake;
        vd.acceleration = accel;
        return vd;
    }
};

TEST_F(SpecificationsTest, AnEmptyBarFillsInATenthOfASecond) {
    SpecificationPanelUI& panel = Panel();
    panel.spec_Power->image_Fill->SetFillAmount(0);
    panel.PresentStats(Stats(100, 50, 25, 0));
    EXPECT_EQ(panel.text_VehicleName->text(), "Test Bike");
    // Not full straight after the call; the bar has to travel for the tenth of a second that
    // follows.
    EXPECT_LT(Fill(panel.spec_Power), 1);
    RunFor(0.1);
    EXPECT_EQ(Fill(panel.spec_Power), 1.0f);
    EXPECT_EQ(Fill(panel.spec_Fuel), 0.5f);
    EXPECT_EQ(Fill(panel.spec_Brake), 0.25f);
    EXPECT_EQ(Fill(panel.spec_Accel), 0.0f);
}

TEST_F(SpecificationsTest, ANewBikeStopsTheBarsWhereTheyStandAndRunsThemOn) {
    SpecificationPanelUI& panel = Panel();
    panel.PresentStats(Stats(0, 0, 0, 0));
    RunFor(0.2);
    panel.PresentStats(Stats(100, 100, 100, 100));
    // Two frames are about 0.03 of the 0.1 seconds, so the bar is caught on its way; the asserts
    // make sure of it before the change of bike.
    Frames(2);
    const float halfWay = Fill(panel.spec_Power);
    ASSERT_GT(halfWay, 0);
    ASSERT_LT(halfWay, 1);
    panel.PresentStats(Stats(0, 0, 0, 0));
    // From where it stood, not from zero or from full.
    EXPECT_LT(Fill(panel.spec_Power), halfWay);
    EXPECT_GT(Fill(panel.spec_Power), 0);
    RunFor(0.2);
    EXPECT_EQ(Fill(panel.spec_Power), 0.0f);
}

}  // namespace
