#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Light;
class Text;
class Transform;
class UiMaterial;
}  // namespace engine

class MainMenuUI;
class QuitGameUI;
class RewardAdWait;
class VehicleSelectionUI;

// The menu scene's switchboard: it shows one of the five full-screen menus at a time, opens
// the dialogues over them, reports every switch to analytics with the tag of the screen the
// player came from, and owns what several menus share (the advert confirmation panel, the
// grayscale material for locked cards, the garage camera and its light).
//
// The 3D garage is the backdrop of the main menu and of the garage menu: its camera and light
// are on for those two and off for the other three. A menu or dialogue whose screen is not in
// the scene is none here; the buttons that would lead to it stay hidden (HasMenu,
// HasDialogue), and asking for it changes nothing.
class UIManager : public engine::Component {
public:
    enum class Menus : std::int32_t {
        MainMenu = 0,
        VehicleSelection = 1,
        ModeSelection = 2,
        LevelSelection = 3,
        Store = 4,
    };

    enum class DialoguesEnum : std::int32_t {
        QuitGame = 0,
        Settings = 1,
        UnlockAllLevels = 2,
        UnlockEverything = 3,
        NotEnoughCash = 4,
        DailyReward = 5,
    };

    // The dialogues that lie over the menus, by their root objects (the quit dialogue by its
    // component). Any number of them may be open at once.
    struct Dialogue {
        engine::Ref<QuitGameUI> quitGame;
        engine::Ref<engine::GameObject> settings;
        engine::Ref<engine::GameObject> unlockAllLevels;
        engine::Ref<engine::GameObject> unlockEverything;
        engine::Ref<engine::GameObject> notEnoughCash;
        engine::Ref<engine::GameObject> dailyReward;

        // QuitGame, Settings and NotEnoughCash are shown or hidden; DailyReward is opened
        // whatever setActive says; the two unlock dialogues are never switched from here.
        void SetActiveDialogue(DialoguesEnum which, bool setActive) const;
        // The dialogue's screen exists, so a button may open it.
        bool Has(DialoguesEnum which) const;
    };

    struct Materials {
        std::shared_ptr<engine::UiMaterial> grayscale;  // locked level cards
    };

    static inline engine::Ref<UIManager> instance;

    engine::Ref<engine::Camera> garageCamera;
    engine::Ref<engine::Light> directionalLight;
    engine::Ref<engine::GameObject> garage;  // the 3D garage's root
    engine::Ref<MainMenuUI> mainmenu;
    // The garage: its root is never hidden, only its widgets (Init, Disable).
    engine::Ref<VehicleSelectionUI> vehicleSelection;
    engine::Ref<engine::GameObject> modeSelection;
    engine::Ref<engine::GameObject> levelSelection;
    engine::Ref<engine::GameObject> store;
    Materials materials;
    Dialogue dialogue;
    engine::Ref<RewardAdWait> rewardedAdDialogue;
    // The root of the menu showing; set at run time.
    engine::Ref<engine::GameObject> currentMenu;
    engine::Ref<engine::GameObject> adConfirmationPanel;
    engine::Ref<engine::Button> adYesButton;
    engine::Ref<engine::Text> adText;

    const Dialogue& Dialogues() const { return dialogue; }
    const Materials& Material() const { return materials; }
    RewardAdWait* RewardedAdDialogue() const { return rewardedAdDialogue.TryGet(); }

    // Hides the current menu (when disableCurrentActiveMenu; the garage tears down its
    // widgets instead), then sets the activity of menu's root (the garage also builds its
    // widgets) and, when setActive, makes it current and sends "NE_" + fromScreen with the
    // menu's suffix to analytics (the main menu only with a tag). A menu whose screen does
    // not exist is logged and leaves everything as it was.
    void SetActiveMenu(Menus menu, bool setActive, std::string_view fromScreen,
                       bool disableCurrentActiveMenu);
    void SetActiveDialogue(DialoguesEnum which, bool setActive) const;

    // The root object of that menu; null when its screen is not in the scene.
    engine::GameObject* MenuRoot(Menus menu) const;
    bool HasMenu(Menus menu) const { return MenuRoot(menu) != nullptr; }
    bool HasDialogue(DialoguesEnum which) const { return dialogue.Has(which); }

    // Flies a UI element to a target that may itself move, then plays the coin sound and
    // hides the element. Several can fly at once.
    void MoveCoinUIElement(engine::Ref<engine::Transform> elementToMove,
                           engine::Ref<engine::Transform> targetPosition);

    // Free coins (freeCoins of the player configuration) for a rewarded advert.
    void OnClickFreeCash();

    // What every rewarded offer of the front end does: grant replaces whatever offer was
    // pending, so only the latest one is ever paid, and the rewarded-advert dialogue opens.
    // A reward that arrives after the menu scene is gone is not paid.
    void OfferRewardedAd(std::function<void()> grant);

    void Awake() override;
    void Start() override;
    // While the menus show, the pictures of the bikes and the levels are taken one a frame,
    // so the garage and the level selection open without taking them.
    void Update() override;

private:
    engine::Routine C_MoveUIElement(engine::Ref<engine::Transform> elementToMove,
                                    engine::Ref<engine::Transform> targetPosition);
    void SetGarageLook(bool on) const;

    bool picturesToTake_ = true;
};
