#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdHelper.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/PellarisSDK.h"
#include "game/data/GameSettings.h"
#include "game/data/VirtualCurrency.h"
#include "game/ui/menus/HeaderUI.h"
#include "game/ui/menus/MainMenuUI.h"
#include "game/ui/menus/MenuBuilders.h"
#include "game/ui/menus/QuitGameUI.h"
#include "game/ui/menus/UIManager.h"
#include "game/ui/menus/VehicleSelectionUI.h"
#include "game/ui/panels/AdDialogueBuilders.h"
#include "game/ui/panels/RewardAdWait.h"
#include "tests/game/GameTestFixture.h"
#include "tests/game/ads/FakeAdNetwork.h"

// A menu scene as the game builds it (the real main menu, header, quit dialogue and
// rewarded dialogue), with plain stand-in roots for the screens that come from elsewhere
// (the garage's a bare garage component: no widgets, no stand).
// Each test says which screens exist, then loads it. The ad manager runs over a network the
// test drives by hand, with a rewarded and a native advert ready.
class MenuTest : public GameTest {
protected:
    // Everything exists by default. A false flag leaves the manager's reference null, which is not
    // the same as a root that exists but is hidden.
    struct Screens {
        bool garage = true, modes = true, levels = true, store = true;
        bool settings = true, notEnoughCash = true, daily = true;
    };

    MenuTest() {
        // The settings are shared through Instance(), so whatever an earlier test changed is
        // dropped before this one starts, and again at the end.
        GameSettings::Unload();
        network.initialized = true;
        network.rewardReady = true;
        network.nativeReady = true;
        // AdHelper is given the address of a member, so the destructor has to take it back.
        AdHelper::SetNetwork(&network);
        engine->scenes().Register(kScene, 50, [this](engine::Scene&) { Build(); });
    }
    ~MenuTest() override {
        // The engine belongs to the base class and would otherwise outlive network, a member of
        // this one. Taking it down first lets the scene's components go while the network is still
        // there.
        engine.reset();
        AdHelper::SetNetwork(nullptr);
        GameSettings::Unload();
    }

    // Loads the scene and runs until every component has started.
    UIManager& Load() {
        engine::SceneManager::LoadSceneAsync(kScene);
        // Loading is asynchronous: manager is set by Build() during these frames and must not be
        // dereferenced sooner.
        Frames(3);
        return *manager;
    }

    // Null counts as inactive, so a test can ask about a screen that was left out. A hidden parent
    // makes the answer false too.
    static bool Active(const engine::GameObject* object) {
        return object && object->activeInHierarchy();
    }
    template <class T>
    static bool Active(const engine::Ref<T>& component) {
        return component && component->gameObject().activeInHierarchy();
    }
    // For a Ref to a GameObject this overload wins over the template above, being an equally good
    // match that is not a template.
    static bool Active(const engine::Ref<engine::GameObject>& object) {
        return Active(object.TryGet());
    }

    static int Coins() { return VirtualCurrency::GetCurrency(CurrencyType::Coin); }

    static constexpr const char* kScene = "Test Menu";

    Screens screens;
    FakeAdNetwork network;
    engine::Ref<UIManager> manager;
    engine::Ref<MainMenuUI> menu;
    engine::Ref<HeaderUI> header;
    engine::Ref<engine::GameObject> garageCameraObject, lightObject;

private:
    void Build() {
        engine::GameObject::Create("Wallet").AddComponent<VirtualCurrency>();
        engine::GameObject::Create("Pellaris SDK").AddComponent<PellarisSDK>();
        engine::GameObject::Create("My Ads Manager").AddComponent<MyAdsManager>();

        UIManager& m = engine::GameObject::Create("[UI Manager]").AddComponent<UIManager>();
        manager = &m;
        m.garage = &engine::GameObject::Create("Garage");
        engine::GameObject& camera = engine::GameObject::Create("Garage Camera");
        m.garageCamera = &camera.AddComponent<engine::Camera>();
        garageCameraObject = &camera;
        engine::GameObject& light = engine::GameObject::Create("Directional Light");
        m.directionalLight = &light.AddComponent<engine::Light>();
        lightObject = &light;

        engine::RectTransform& canvas = engine::UiBuilder::MakeCanvas("Canvas").rectTransform();
        menu = &BuildMainMenu(canvas);
        m.mainmenu = menu;
        header = &BuildHeader(canvas);
        m.dialogue.quitGame = &BuildQuitGameUI(canvas);
        BuildAdConfirmationPanel(canvas, m);
        m.rewardedAdDialogue = &BuildRewardAdWait(canvas);

        // Gives null for a screen the test left out, and otherwise an empty root that starts
        // hidden, so finding it active later means something showed it.
        auto standIn = [&canvas](bool exists, const char* name) -> engine::GameObject* {
            if (!exists) return nullptr;
            engine::GameObject& root = engine::UiBuilder::Element(canvas, name).gameObject();
            root.SetActive(false);
            return &root;
        };
        // The garage's root is never hidden.
        if (engine::GameObject* garage = standIn(screens.garage, "Garage Screen")) {
            garage->SetActive(true);
            m.vehicleSelection = &garage->AddComponent<VehicleSelectionUI>();
        }
        m.modeSelection = standIn(screens.modes, "Mode Screen");
        m.levelSelection = standIn(screens.levels, "Level Screen");
        m.store = standIn(screens.store, "Store Screen");
        m.dialogue.settings = standIn(screens.settings, "Settings Dialogue");
        m.dialogue.notEnoughCash = standIn(screens.notEnoughCash, "Not Enough Cash");
        m.dialogue.dailyReward = standIn(screens.daily, "Daily Rewards");
        // These two have no flag in Screens and are present whatever the test sets.
        m.dialogue.unlockEverything = standIn(true, "Unlock Everything");
        m.dialogue.unlockAllLevels = standIn(true, "Unlock All Levels");
    }
};
