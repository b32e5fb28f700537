/*
 * Builds, for each test, a small controller scene with its own settings, road, physics and bike
 * template, and takes it all down again. The constructor prepares the settings and registers the
 * template; BuildController then wires up the scene, and the first frame after it loads the bike.
 * Tests that need extra pieces, such as a pause panel or a count-down, add them between those two
 * steps; the others call StartController, which does both. Settings, input, time step and manager
 * instances outlive a single test, so the destructor resets them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/ChaseCamera.h"
#include "engine/camera/DollyCamera.h"
#include "engine/camera/Letterbox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/vehicle/BikeBuilder.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeSettings.h"
#include "engine/vehicle/BikeTuning.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/ControllerManager.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/gameplay/Timer.h"
#include "game/player/PlayerVehicle.h"
#include "game/ui/panels/TriesLeftUI.h"
#include "tests/game/GameTestFixture.h"

// The pieces of a Controller scene the controller's operations touch, each a small object
// of its own, and a plain bike template for the vehicle catalogue. The settings are the
// shipped ones with the run's switches set the way content sets them today (no riders to
// choose, no cut scenes, no count-down) and the limits the tests count with.
class ControllerTest : public GameTest {
protected:
    // Links the catalogue entry to the template: the vehicle data holds this name and the template
    // is registered under it, so both must use the same string.
    static constexpr const char* kBikeTemplate = "Controller Test Bike";
    // Seconds in a physics step, 50 steps a second.
    static constexpr float kStep = 0.02f;

    ControllerTest() {
        engine::Input::Reset();
        engine::BikeSettings::Reset();
        engine::Time::SetFixedDeltaTime(kStep);
        engine->AddSystem<engine::PhysicsSystem>();
        // Dropping loaded settings first makes Instance start afresh, so changes made by an
        // earlier test do not leak in.
        GameSettings::Unload();
        settings = &GameSettings::Instance();
        // These values have to be in place before the controller starts. A test that wants others
        // changes them before it calls StartController or runs the first frame.
        PlayerConfiguration& config = Config();
        config.disableCharSelection = true;
        config.disableCutScenes = true;
        config.disableCountDown = true;
        config.barsOnCinematics = false;
        config.deathTries = 2;
        config.maganetTime = 5;
        config.danceCinematicsTime = 5;
        VehicleProperties::VehicleData bike;
        bike.id = 1;
        bike.name = "Test Bike";
        bike.playerVehicle = kBikeTemplate;
        bike.unlockByDefault = true;
        // The whole catalogue is replaced, so id 1 is the only valid vehicle and also the first
        // one, which is what an unknown id falls back to.
        settings->VehicleProperties().vehiclesData = {bike};
        engine::Templates::Register(kBikeTemplate, &BuildBike);
        // The road the bike stands on, so it rests instead of falling through the tests.
        auto& road = engine::GameObject::Create("Road");
        // The box is one metre high and centred at -0.5, so its top lies at y = 0. It reaches 200
        // metres each way, enough for the places where the tests put the bike.
        road.transform().SetPosition({0, -0.5f, 0});
        road.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
    }
    ~ControllerTest() override {
        // The engine goes first, so its scene objects are gone before the instances and settings
        // they use are cleared.
        engine.reset();
        ControllerManager::instance.Reset();
        GamePlayManager::instance.Reset();
        SoundManager::instance.Reset();
        GameSettings::Unload();
        engine::Device::ClearMemoryOverride();
        engine::Input::Reset();
        engine::BikeSettings::Reset();
        // Some tests change the step, and it is shared by the whole process.
        engine::Time::SetFixedDeltaTime(0.02f);
    }

    PlayerConfiguration& Config() { return settings->Configuration().playerConfig; }
    GamePlayVariables& Run() { return settings->GameplayVariables(); }

    // Static because the template registry keeps a plain function pointer and calls it later,
    // without a fixture at hand.
    static engine::GameObject& BuildBike(engine::Transform* parent) {
        engine::BikeController& bike =
            engine::BikeBuilder::Build(engine::BikeTuning{}, "Bike", parent);
        engine::GameObject& root = bike.gameObject();
        auto& anchor = engine::GameObject::Create("Particle Pos", &root.transform());
        auto& magnet = engine::GameObject::Create("Magnet", &root.transform());
        // Starts off, so that a test can see the controller switch it on for a pickup and off
        // again when the time runs out.
        magnet.SetActive(false);
        PlayerVehicle& vehicle = root.AddComponent<PlayerVehicle>();
        vehicle.particlePos = anchor.transform();
        vehicle.magnet = magnet.transform();
        return root;
    }

    // The controller with its HUD, cameras, effects and dialogues, as the Controller scene
    // holds them. Built inactive and woken at the end, as a scene wakes once it is built.
    ControllerManager& BuildController() {
        engine::GameObject& root = engine::GameObject::Create("[Controller Manager]");
        // While the root is inactive the controller does not wake, so the references below can be
        // filled in any order.
        root.SetActive(false);
        ControllerManager& c = root.AddComponent<ControllerManager>();

        engine::Canvas& canvas = engine::UiBuilder::MakeCanvas("HUD");
        engine::RectTransform& hud = canvas.rectTransform();
        engine::UiBuilder ui;
        controls = &engine::UiBuilder::Element(hud, "Controls").gameObject();
        c.ui.controlsContainer = controls->transform();
        c.ui.text_Speed = ui.Label(hud, "text_Speed", "00 KMH");
        c.ui.text_Coins = ui.Label(hud, "text_Coins", "0");
        c.ui.image_SpeedMeter = ui.Panel(hud, "image_SpeedMeter");
        c.ui.image_NOSMeter = ui.Panel(hud, "image_NOSMeter");
        c.ui.image_MaganetMeter = ui.Panel(hud, "image_MaganetMeter");
        // An empty meter to begin with, as no magnet has been picked up.
        c.ui.image_MaganetMeter->fillAmount = 0;
        c.ui.magnetUI = &engine::UiBuilder::Element(hud, "magnetUI").transform();
        c.ui.image_BoxPicked = ui.Panel(hud, "image_BoxPicked");
        c.ui.image_BoxPicked->gameObject().SetActive(false);
        c.ui.image_BoxAnimating = ui.Panel(hud, "image_BoxAnimating");
        c.ui.image_Drag = &engine::UiBuilder::Element(hud, "image_Drag").gameObject();
        c.ui.button_Pause = ui.MakeButton(hud, "button_Pause", "II");
        // Hidden at first: the hand-over of control shows it only when there is a pause panel to
        // open.
        c.ui.button_Pause->gameObject().SetActive(false);
        c.ui.button_Retry = ui.MakeButton(hud, "button_Retry", "RETRY");
        c.ui.button_Radio = ui.MakeButton(hud, "button_Radio", "RADIO");
        c.ui.button_Settings = ui.MakeButton(hud, "button_Settings", "SETTINGS");
        c.ui.button_SkipCutScene = ui.MakeButton(hud, "button_SkipCutScene", "SKIP");
        c.ui.button_SkipCutScene->gameObject().SetActive(false);
        // No pause panel is made here. Tests of pausing supply their own before the first frame,
        // and the others rely on its absence.
        c.ui.dialogues.completePanel = Hidden("completePanel");
        c.ui.dialogues.failPanel = Hidden("failPanel");
        c.ui.dialogues.settings = Hidden("settings");
        engine::RectTransform& tries = engine::UiBuilder::Element(hud, "triesLeftPanel");
        TriesLeftUI& triesLeft = tries.gameObject().AddComponent<TriesLeftUI>();
        triesLeft.text_TriesLeft = ui.Label(tries, "text_TriesLeft", "");
        // Hidden until a death shows it; the label is set beforehand, so the panel is complete
        // when it opens.
        tries.gameObject().SetActive(false);
        c.ui.dialogues.triesLeftPanel = triesLeft;

        engine::GameObject& brain = engine::GameObject::Create("Player Camera");
        c.playerCamera = brain.AddComponent<engine::Camera>();
        engine::GameObject& chase = engine::GameObject::Create("Vehicle Camera");
        c.vehicleCamera = chase.AddComponent<engine::ChaseCamera>();
        // Only the player camera starts active. The chase, look-at, dolly and side cameras wait
        // for the controller to switch them on, which is what the tests check.
        chase.SetActive(false);
        engine::GameObject& lookAt = engine::GameObject::Create("Look At Camera");
        c.myLookAtCam = lookAt.AddComponent<engine::Camera>();
        lookAt.SetActive(false);
        engine::GameObject& dolly = engine::GameObject::Create("Dolly Camera");
        c.dollyCamera = dolly.AddComponent<engine::DollyCamera>();
        dolly.SetActive(false);
        engine::GameObject& side = engine::GameObject::Create("Side View Camera");
        c.vehicleVCam = side.AddComponent<engine::VirtualCamera>();
        side.SetActive(false);
        c.blackBarsAnim = engine::GameObject::Create("Bars").AddComponent<engine::Letterbox>();
        c.cameraSettings.speedEffect = Effect("Speed Lines");
        c.particles.boost = Effect("Boost");
        c.particles.magnet = Effect("Magnet");
        c.particles.gift = Effect("Gift");
        c.particles.checkPoint = Effect("CheckPoint");
        c.particles.carExplosion = Effect("Explosion");
        // A plain hidden object, unlike the effects above, which are particle systems.
        c.particles.confetti = Hidden("Confetti");

        engine::GameObject& clock = engine::GameObject::Create("Timer");
        // The clock sleeps until the run starts; a running timer after the first frame is
        // therefore the controller's doing.
        clock.SetActive(false);
        c.timer = clock.AddComponent<Timer>();
        // From here on the controller is awake, but it has no bike until a frame has run, so
        // Vehicle, Body and Bike must not be called yet.
        root.SetActive(true);
        return c;
    }

public:
    // Static and public, so that helpers outside the fixture can use it too.
    static engine::GameObject& Hidden(const std::string& name) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.SetActive(false);
        return o;
    }
    static engine::ParticleSystem& Effect(const std::string& name) {
        engine::ParticleSystem& p =
            engine::GameObject::Create(name).AddComponent<engine::ParticleSystem>();
        p.playOnAwake = false;
        // The system is added to an active object and may already have started before playOnAwake
        // was cleared, so it is stopped and emptied as well.
        p.Stop(true);
        return p;
    }

protected:
    // A controller started on its own (no scene driver): the bike is loaded, shown and
    // handed over during the first frame.
    ControllerManager& StartController() {
        ControllerManager& c = BuildController();
        Frames(1);
        return c;
    }

    // Follows the reference without a check: valid only after the first frame and with a bike in
    // the catalogue. Body and Bike go through here and share that condition.
    PlayerVehicle& Vehicle(ControllerManager& c) { return *c.activePlayerVehicle; }
    engine::Rigidbody& Body(ControllerManager& c) { return *Vehicle(c).RigidBody(); }
    engine::BikeController& Bike(ControllerManager& c) { return *Vehicle(c).VehicleController(); }

    // Borrowed from the settings singleton and stale once it is unloaded.
    GameSettings* settings = nullptr;
    // Null until BuildController has made the HUD.
    engine::GameObject* controls = nullptr;
};
