/*
 * Loads the menu scene with the game's own scene registration and managers, and checks that it
 * comes up complete: references set, dialogues hidden, a bike on the stand that stays put, and a
 * daily button that opens its panel. The fixture prepares settings, vehicle templates, scenes and
 * managers in that order and collects error lines from the log. LoadMenu then runs frames until
 * the UI manager exists, and the tests reach everything else through that manager or by looking
 * objects up by name.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/BikeController.h"
#include "game/boot/ProcessManagers.h"
#include "game/data/GameSettings.h"
#include "game/player/PlayerVehicle.h"
#include "game/player/VehicleTemplates.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/menus/DailyRewardsUI.h"
#include "game/ui/menus/MainMenuUI.h"
#include "game/ui/menus/QuitGameUI.h"
#include "game/ui/menus/UIManager.h"
#include "game/ui/menus/VehicleSelectionUI.h"
#include "game/ui/panels/AdLoadingUI.h"
#include "game/ui/panels/RewardAdWait.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;

// The menu scene as the game registers it, with the managers and the bikes a start makes.
class MenuSceneTest : public GameTest {
protected:
    MenuSceneTest() {
        engine->AddSystem<engine::PhysicsSystem>();
        engine::CameraSystem::Install(*engine);
        // The settings are static, so they are dropped at both ends of a test to keep one test's
        // changes out of the next.
        GameSettings::Unload();
        RegisterVehicleTemplates();
        GameScenes::Register(engine->scenes());
        ProcessManagers::Create();
        // Added last, so errors logged during the set-up above are not collected. The callback
        // holds this fixture's address and must be removed before the fixture goes.
        errorsId_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            // The line is only a view, so it is copied into a string of its own to be readable
            // after the callback returns.
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~MenuSceneTest() override {
        // The engine goes first, while the listener and the errors list are still alive, since
        // tearing down the scene may log. The settings go last, when no scene object is left to
        // use them.
        engine.reset();
        engine::Log::RemoveListener(errorsId_);
        GameSettings::Unload();
    }

    // Waits for the asynchronous load by watching for the UI manager, for ten frames at most, so a
    // scene that never comes up fails the test instead of hanging it.
    UIManager& LoadMenu() {
        engine::SceneManager::LoadSceneAsync(MenuScene::Name);
        for (int i = 0; i < 10 && !UIManager::instance; ++i) Frames(1);
        // Two further frames let the new objects get through their first updates before a test
        // looks at them.
        Frames(2);
        EXPECT_TRUE(UIManager::instance);
        return *UIManager::instance;
    }

    // Error lines logged since the fixture was built; the tests expect it to be empty at their
    // end.
    std::vector<std::string> errors;

private:
    // The handle from AddListener, needed to take the same listener off again.
    int errorsId_ = 0;
};

TEST_F(MenuSceneTest, IsRegisteredAfterTheSplash) {
    // Looks the scene up by its index, so the test fails if another scene takes that slot as well
    // as if the menu is not registered.
    EXPECT_EQ(engine->scenes().NameOf(MenuScene::BuildIndex), MenuScene::Name);
}

TEST_F(MenuSceneTest, EveryReferenceTheMenusUseIsSet) {
    UIManager& ui = LoadMenu();
    const MainMenuUI* menu = ui.mainmenu.TryGet();
    ASSERT_TRUE(menu);
    // Each reference is paired with its name so that one run reports every missing one, where a
    // row of ASSERTs would stop at the first. The currentMenu row asks for more than being set: it
    // has to be the main menu's own object.
    const std::vector<std::pair<const char*, bool>> references = {
        {"garageCamera", bool(ui.garageCamera)},
        {"directionalLight", bool(ui.directionalLight)},
        {"garage", bool(ui.garage)},
        {"materials.grayscale", bool(ui.materials.grayscale)},
        {"dialogue.quitGame", bool(ui.dialogue.quitGame)},
        {"rewardedAdDialogue", bool(ui.rewardedAdDialogue)},
        {"adConfirmationPanel", bool(ui.adConfirmationPanel)},
        {"adYesButton", bool(ui.adYesButton)},
        {"adText", bool(ui.adText)},
        {"currentMenu", ui.currentMenu.TryGet() == &menu->gameObject()},
        {"text_Title", bool(menu->text_Title)},
        {"button_Play", bool(menu->button_Play)},
        {"button_Quit", bool(menu->button_Quit)},
        {"button_Settings", bool(menu->button_Settings)},
        {"button_RateUs", bool(menu->button_RateUs)},
        {"button_DailyReward", bool(menu->button_DailyReward)},
        {"button_Shop", bool(menu->button_Shop)},
        {"button_Garage", bool(menu->button_Garage)},
        {"button_MoreGames", bool(menu->button_MoreGames)},
        {"button_PrivacyPolicy", bool(menu->button_PrivacyPolicy)},
        {"button_Ad_FreeCoins", bool(menu->button_Ad_FreeCoins)},
        {"button_IAP_RemoveAds", bool(menu->button_IAP_RemoveAds)},
        {"button_IAP_UnlockAll", bool(menu->button_IAP_UnlockAll)},
        {"Header_Img", bool(menu->Header_Img)},
        {"vCam", bool(menu->vCam)},
    };
    for (const auto& [name, set] : references) EXPECT_TRUE(set) << name << " is none";
    EXPECT_TRUE(menu->vCam->gameObject().activeInHierarchy());
    EXPECT_TRUE(ui.garageCamera->gameObject().activeInHierarchy());
    // The dialogues have to exist and yet be hidden, so being set and being active are checked
    // separately.
    EXPECT_FALSE(ui.dialogue.quitGame->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui.adConfirmationPanel->activeInHierarchy());
    // errors.front() is evaluated only when the check fails, and then the list has an entry; on an
    // empty vector the call would be undefined.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuSceneTest, TheBikeOnTheStandIsOnlyOnShow) {
    UIManager& ui = LoadMenu();
    ASSERT_TRUE(ui.vehicleSelection);
    GameObject* stand = GameObject::Find("Garage/Stand/Vehicles");
    ASSERT_TRUE(stand);
    // The garage dresses the stand with the chosen bike, and only that one.
    ASSERT_EQ(stand->transform().childCount(), 2u);  // the bike and the camera's aim
    // The selection screen keeps the reference to the shown bike; the parent check below ties it
    // to the object found by path.
    PlayerVehicle* bike = ui.vehicleSelection->displayModel.TryGet();
    ASSERT_TRUE(bike);
    EXPECT_EQ(bike->transform().parent(), &stand->transform());
    // A copy taken before the physics runs, against which the later position is compared.
    const engine::Vector3 at = bike->transform().position();
    Frames(240);  // past the bike's own start-up
    // Nothing rides it, and it settles on its springs without leaving the stand.
    EXPECT_FALSE(bike->VehicleController()->canControl());
    EXPECT_EQ(bike->transform().parent(), &stand->transform());
    // Height gets the wider margin, 0.25, because the springs compress under the bike's weight.
    // Sideways only 0.05 is allowed, so a bike that rolls or slides off its place is caught.
    EXPECT_NEAR(bike->transform().position().y, at.y, 0.25f);
    EXPECT_NEAR(bike->transform().position().x, at.x, 0.05f);
    EXPECT_NEAR(bike->transform().position().z, at.z, 0.05f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuSceneTest, TheDailyButtonOpensTheRewardsPanelAndTheAdvertWaitPanelStandsBy) {
    UIManager& ui = LoadMenu();
    // The dialogue record holds a plain GameObject, so the panel's component has to be fetched
    // from it to reach the claim button.
    GameObject* daily = ui.dialogue.dailyReward.TryGet();
    ASSERT_TRUE(daily);
    auto* panel = daily->GetComponent<DailyRewardsUI>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(daily->activeInHierarchy());
    // The garage and the mode selection wait on it before they move on.
    ASSERT_TRUE(AdLoadingUI::instance);
    // The instance is set although its object is inactive, so other screens can find the panel
    // before it has ever been shown.
    EXPECT_FALSE(AdLoadingUI::instance->gameObject().activeInHierarchy());

    const MainMenuUI* menu = ui.mainmenu.TryGet();
    ASSERT_TRUE(menu && menu->button_DailyReward);
    // Checked before the press, so that a later failure points to what the button does and not to
    // a button nobody could see.
    ASSERT_TRUE(menu->button_DailyReward->gameObject().activeInHierarchy());
    menu->button_DailyReward->Press();
    Frames(1);
    EXPECT_TRUE(daily->activeInHierarchy());
    // The claim button shows only while a prize is open, so this also covers a player who has not
    // claimed yet.
    EXPECT_TRUE(panel->button_Claim->gameObject().activeInHierarchy());
}
