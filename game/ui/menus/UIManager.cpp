/*
 * Switches the scene between its full-screen menus, opens dialogues over them, and runs the coin
 * flight and the rewarded-advert offers. MenuRoot turns a menu value into its root object or null;
 * SetActiveMenu builds on that, hiding whatever currentMenu refers to and then recording the new
 * root there. Start gives currentMenu its first value, so a switch made earlier finds nothing to
 * hide. Start also answers a pending goToGarage request from the game settings and then clears it.
 */
#include "game/ui/menus/UIManager.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/boot/LoadingUI.h"
#include "game/common/MyFirebaseManager.h"
#include "game/common/ObjectActive.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/data/VirtualCurrency.h"
#include "game/ui/menus/MainMenuUI.h"
#include "game/ui/menus/MenuPictures.h"
#include "game/ui/menus/QuitGameUI.h"
#include "game/ui/menus/VehicleSelectionUI.h"
#include "game/ui/panels/RewardAdWait.h"

using namespace engine;

namespace {

constexpr float kCoinFlySpeed = 250;  // canvas pixels a second
// Compared with a squared distance, which spares a square root: 1e-10 stands for a distance of
// 0.00001.
constexpr float kArrivedSquared = 1e-10f;

// There is no default case, so a compiler that warns about enum switches points out a new menu
// without a name here.
const char* NameOf(UIManager::Menus menu) {
    switch (menu) {
        case UIManager::Menus::MainMenu:
            return "MainMenu";
        case UIManager::Menus::VehicleSelection:
            return "VehicleSelection";
        case UIManager::Menus::ModeSelection:
            return "ModeSelection";
        case UIManager::Menus::LevelSelection:
            return "LevelSelection";
        case UIManager::Menus::Store:
            return "Store";
    }
    return "?";
}

// The values run from 0 to Store (4) without gaps, so a range check is enough. A menu added after
// Store needs this upper bound moved, or it counts as unknown.
bool IsKnown(UIManager::Menus menu) {
    const auto value = static_cast<std::int32_t>(menu);
    return value >= 0 && value <= static_cast<std::int32_t>(UIManager::Menus::Store);
}

}  // namespace

void UIManager::Dialogue::SetActiveDialogue(DialoguesEnum which, bool setActive) const {
    switch (which) {
        case DialoguesEnum::QuitGame:
            if (QuitGameUI* quit = quitGame.TryGet()) quit->gameObject().SetActive(setActive);
            return;
        case DialoguesEnum::Settings:
            SetObjectActive(settings, setActive);
            return;
        case DialoguesEnum::NotEnoughCash:
            SetObjectActive(notEnoughCash, setActive);
            return;
        // The daily-rewards panel only ever opens from here; it closes itself.
        case DialoguesEnum::DailyReward:
            SetObjectActive(dailyReward, true);
            return;
        // The store shows the unlock offers itself.
        case DialoguesEnum::UnlockAllLevels:
        case DialoguesEnum::UnlockEverything:
            return;
    }
}

// Reports only whether the reference is live. It answers for the two unlock dialogues too,
// although SetActiveDialogue leaves those alone.
bool UIManager::Dialogue::Has(DialoguesEnum which) const {
    switch (which) {
        case DialoguesEnum::QuitGame:
            return bool(quitGame);
        case DialoguesEnum::Settings:
            return bool(settings);
        case DialoguesEnum::UnlockAllLevels:
            return bool(unlockAllLevels);
        case DialoguesEnum::UnlockEverything:
            return bool(unlockEverything);
        case DialoguesEnum::NotEnoughCash:
            return bool(notEnoughCash);
        case DialoguesEnum::DailyReward:
            return bool(dailyReward);
    }
    return false;
}

void UIManager::Update() {
    // The flag takes the result of each call, so the first false ends the work for the life of
    // this component.
    if (picturesToTake_) picturesToTake_ = MenuPictures::WarmUpNext();
}

void UIManager::Awake() {
    // A native advert left on screen by the scene before has no place over the menus.
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->CloseNative();
    instance = this;
}

void UIManager::Start() {
    SetObjectActive(garage, true);
    // The app-open advert greets the first arrival in the menu of a process, never a return.
    if (LoadingUI* loading = LoadingUI::instance.TryGet(); loading && !loading->AppOpenShown()) {
        if (MyAdsManager* ads = MyAdsManager::instance.TryGet()) ads->ShowAppOpen();
        // Set even when there is no adverts manager, so the one chance per process is spent either
        // way.
        loading->SetAppOpenShown(true);
    }
    // Assigned directly instead of through SetActiveMenu, so the first menu keeps the activity the
    // scene gave it and no analytics event is sent.
    if (MainMenuUI* menu = mainmenu.TryGet()) currentMenu = &menu->gameObject();
    if (SoundManager* sound = SoundManager::instance.TryGet())
        sound->PlayMusic(GameSettings::Instance().SoundClips().mainmenuBgMusic);

    // A result or pause panel asked for the garage before it loaded this scene.
    ::Selections& selections = GameSettings::Instance().Selections();
    if (!selections.goToGarage) return;
    if (HasMenu(Menus::VehicleSelection)) {
        // A hiding call returns before currentMenu changes, so the next call still finds the main
        // menu there and hides it once more, which changes nothing. With "Pause" in fromScreen,
        // that next call logs "NE_Pause" with "_INV".
        SetActiveMenu(Menus::MainMenu, false, "", true);
        SetActiveMenu(Menus::VehicleSelection, true, selections.fromScreen, true);
    } else {
        Log::Info("UIManager: the garage is not in this menu scene; the main menu shows instead");
    }
    // Cleared in both branches, or the next arrival in the menu would ask for the garage again.
    // fromScreen is handed over as a view, so it may be emptied only after the call above has used
    // it.
    selections.goToGarage = false;
    selections.fromScreen.clear();
}

// The main menu and the garage are held as components, so their objects are looked up through
// them; the other three are held as objects. A value outside the enum gives null.
GameObject* UIManager::MenuRoot(Menus menu) const {
    switch (menu) {
        case Menus::MainMenu: {
            MainMenuUI* main = mainmenu.TryGet();
            return main ? &main->gameObject() : nullptr;
        }
        case Menus::VehicleSelection: {
            VehicleSelectionUI* garageMenu = vehicleSelection.TryGet();
            return garageMenu ? &garageMenu->gameObject() : nullptr;
        }
        case Menus::ModeSelection:
            return modeSelection.TryGet();
        case Menus::LevelSelection:
            return levelSelection.TryGet();
        case Menus::Store:
            return store.TryGet();
    }
    return nullptr;
}

void UIManager::SetGarageLook(bool on) const {
    if (Camera* camera = garageCamera.TryGet()) camera->gameObject().SetActive(on);
    if (Light* light = directionalLight.TryGet()) light->gameObject().SetActive(on);
}

void UIManager::SetActiveMenu(Menus menu, bool setActive, std::string_view fromScreen,
                              bool disableCurrentActiveMenu) {
    // Looked up before anything is hidden, so a missing screen can be refused while the current
    // menu is still untouched.
    GameObject* root = MenuRoot(menu);
    if (IsKnown(menu) && !root) {
        // Hiding the current menu would leave the player on an empty screen.
        Log::Error(std::string("UIManager: there is no screen for the menu ") + NameOf(menu) +
                   "; the current one stays");
        return;
    }
    if (disableCurrentActiveMenu)
        if (GameObject* current = currentMenu.TryGet()) {
            // The garage is the backdrop of the main menu: only its widgets go.
            VehicleSelectionUI* garageMenu = vehicleSelection.TryGet();
            if (garageMenu && current == &garageMenu->gameObject())
                garageMenu->Disable();
            else
                current->SetActive(false);
        }
    if (!root) return;

    const char* suffix = "";
    switch (menu) {
        case Menus::MainMenu:
            suffix = "_MM";
            break;
        case Menus::VehicleSelection:
            suffix = "_INV";
            break;
        case Menus::ModeSelection:
            suffix = "_MS";
            break;
        case Menus::LevelSelection:
            suffix = "_LS";
            break;
        case Menus::Store:
            suffix = "_Shop";
            break;
    }
    // Follows the menu named and not setActive: a call that hides the store also turns the garage
    // camera and light off.
    SetGarageLook(menu == Menus::MainMenu || menu == Menus::VehicleSelection);
    root->SetActive(setActive);
    // The root came from vehicleSelection, so the reference is live here. Init runs after the root
    // has been activated.
    if (menu == Menus::VehicleSelection && setActive) vehicleSelection->Init();
    // Hiding a menu sends no event and leaves currentMenu as it was.
    if (!setActive) return;
    currentMenu = root;
    // Coming back to the main menu at start-up is no move of the player's.
    if (menu == Menus::MainMenu && fromScreen.empty()) return;
    // The name carries where the player came from and the suffix where they went: fromScreen "MM"
    // and the store give "NE_MM" with "_Shop".
    MyFirebaseManager::LogEvent("NE_" + std::string(fromScreen), suffix, 0);
}

void UIManager::SetActiveDialogue(DialoguesEnum which, bool setActive) const {
    dialogue.SetActiveDialogue(which, setActive);
}

void UIManager::MoveCoinUIElement(Ref<Transform> elementToMove, Ref<Transform> targetPosition) {
    StartRoutine(C_MoveUIElement(std::move(elementToMove), std::move(targetPosition)));
}

// Both references are taken by value so that the coroutine keeps its own copies between frames;
// reference parameters would dangle once MoveCoinUIElement returned. Each flight has its own pair,
// which is why several can run at once.
Routine UIManager::C_MoveUIElement(Ref<Transform> elementToMove, Ref<Transform> targetPosition) {
    // Either end going away ends the flight where it is.
    while (elementToMove && targetPosition) {
        const Vector3 at = elementToMove->position();
        // Read afresh each frame, so a moving target is followed.
        const Vector3 to = targetPosition->position();
        if (glm::dot(to - at, to - at) < kArrivedSquared) {
            if (SoundManager* sound = SoundManager::instance.TryGet())
                sound->PlaySound(GameSettings::Instance().SoundClips().coinsPickup);
            elementToMove->gameObject().SetActive(false);
            co_return;
        }
        // At 60 frames a second one step is 250 / 60, about 4.2 pixels. Arrival is noticed by the
        // test at the top of the loop, on the frame after the last step.
        elementToMove->SetPosition(Math::MoveTowards(at, to, kCoinFlySpeed * Time::deltaTime()));
        co_await NextFrame();
    }
}

void UIManager::OnClickFreeCash() {
    // The amount is read when the grant runs, not when the offer is made.
    OfferRewardedAd([] {
        VirtualCurrency::AddCurrency(
            CurrencyType::Coin, GameSettings::Instance().Configuration().playerConfig.freeCoins);
    });
}

void UIManager::OfferRewardedAd(std::function<void()> grant) {
    RewardAdWait* wait = rewardedAdDialogue.TryGet();
    // Without the dialogue the grant is dropped without being run, so no coins are given.
    if (!wait) {
        Log::Error("UIManager: the menu scene has no rewarded-advert dialogue; no offer is made");
        return;
    }
    wait->Offer(*this, std::move(grant));
}
