#include "game/scenes/MenuScene.h"

#include <memory>

#include <glm/geometric.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Primitives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiMaterial.h"
#include "game/common/Utils.h"
#include "game/level/CourseKit.h"
#include "game/level/SkyScenery.h"
#include "game/level/Spinner.h"
#include "game/ui/menus/DailyRewardsBuilder.h"
#include "game/ui/menus/DailyRewardsUI.h"
#include "game/ui/menus/GarageBuilder.h"
#include "game/ui/menus/LevelSelectionBuilder.h"
#include "game/ui/menus/LevelSelectionUI.h"
#include "game/ui/menus/MainMenuUI.h"
#include "game/ui/menus/MenuBuilders.h"
#include "game/ui/menus/ModeSelectionBuilder.h"
#include "game/ui/menus/ModeSelectionUI.h"
#include "game/ui/menus/NotEnoughCashPanelUI.h"
#include "game/ui/menus/QuitGameUI.h"
#include "game/ui/menus/StoreBuilder.h"
#include "game/ui/menus/StoreUI.h"
#include "game/ui/menus/UIManager.h"
#include "game/ui/menus/UnlockAllLevelsUI.h"
#include "game/ui/menus/UnlockEverythingUI.h"
#include "game/ui/menus/VehicleSelectionUI.h"
#include "game/ui/panels/AdDialogueBuilders.h"
#include "game/ui/panels/RewardAdWait.h"
#include "game/ui/panels/SettingsBuilder.h"
#include "game/ui/panels/SettingsUI.h"

using namespace engine;

namespace {

constexpr float kOrbitDegreesPerSecond = 7;
constexpr float kFieldOfView = 40;

std::shared_ptr<Material> Lit(const char* name, std::uint32_t rgb, float smoothness,
                              float metallic = 0) {
    auto m = Material::Create(name, Colors::Hex(rgb));
    m->smoothness = smoothness;
    m->metallic = metallic;
    return m;
}

// The garage light and a cool fill from the sky on the side it leaves dark.
Light& Lights(Scene& scene, const SkyMaterial& sky) {
    GameObject& sun = GameObject::Create("Directional Light", scene);
    sun.transform().SetRotation(Math::LookRotation(-glm::normalize(sky.sunDirection)));
    Light& light = sun.AddComponent<Light>();
    light.color = sky.sunLightColor;
    light.intensity = sky.sunLightIntensity * 2;
    light.shadows = !Utils::Device::IsLowMemory();
    RenderSettings::Of(scene).sun = &light;

    GameObject& fill = GameObject::Create("Sky Fill", &sun.transform());
    fill.transform().SetRotation(Math::LookRotation(glm::normalize(Vector3(0.5f, -0.4f, -0.8f))));
    Light& sky_ = fill.AddComponent<Light>();
    sky_.color = Colors::Hex(0xa8c4ff);
    sky_.intensity = 0.5f;
    return light;
}

// The turntable the bike stands on: a stepped metal plinth with a glowing rim, on a rock
// that floats like the islands around it. Returns where the garage puts the bike: on the
// plinth's top, which the bike's wheels rest on, turned so its flank faces the menu's shot.
Transform& Stand(Transform& garage, const CourseKit& kit) {
    Transform& stand = GameObject::Create("Stand", &garage).transform();
    auto plinth = Lit("Stand Metal", 0x2a3550, 0.7f, 0.6f);
    auto top = Lit("Stand Top", 0x3b4a6e, 0.55f, 0.3f);
    auto glow = Material::Create("Stand Glow", Colors::Hex(0xffb020), Shading::Unlit);
    glow->emission = Colors::Hex(0xffa010);
    CourseKit::Piece(stand, "Rock", kit.roughSphere, kit.rock, {0, -2.3f, 0},
                     Math::Euler({0, 30, 0}), {6.8f, 4.2f, 6.8f});
    CourseKit::Piece(stand, "Grass", kit.cylinder, kit.grass, {0, -0.45f, 0}, Math::Identity(),
                     {6.4f, 0.3f, 6.4f});
    CourseKit::Piece(stand, "Plinth", kit.cylinder, plinth, {0, -0.2f, 0}, Math::Identity(),
                     {4.4f, 0.3f, 4.4f});
    CourseKit::Piece(stand, "Top", kit.cylinder, top, {0, -0.03f, 0}, Math::Identity(),
                     {3.7f, 0.06f, 3.7f});
    auto ring = Primitives::Shared(Primitives::TorusSegment(1.9f, 0.04f, 360, 96, 8));
    CourseKit::Piece(stand, "Glow Ring", ring, glow, {0, 0.0f, 0},
                     Math::AngleAxis(90, Vec3::forward));

    GameObject& floor = GameObject::Create("Stand Floor", &stand);
    BoxCollider& ground = floor.AddComponent<BoxCollider>();
    ground.SetCenter({0, -0.5f, 0});
    ground.SetSize({3.6f, 1, 3.6f});
    Transform& vehicles = GameObject::Create("Vehicles", &stand).transform();
    vehicles.SetLocalRotation(Math::Euler({0, -35, 0}));
    return vehicles;
}

void Scenery(Transform& garage, const CourseKit& kit) {
    SkyScenery scenery;
    scenery.minReach = 60;
    scenery.maxReach = 320;
    scenery.minHeight = -40;
    scenery.maxHeight = 10;
    scenery.islands = 22;
    scenery.maxTrees = 2;
    scenery.clouds = 26;
    scenery.cloudsFrom = {-360, -60, -360};
    scenery.cloudsTo = {360, -12, 360};
    scenery.sea = {0, -75, 0};
    scenery.seed = 7;
    scenery.Build(GameObject::Create("Scenery", &garage).transform(), kit);
}

// The real camera and the main menu's shot: it rides a pivot that turns slowly round the
// stand, and looks a little beside the bike so the bike stands clear of the menu column.
VirtualCamera& Cameras(Scene& scene, UIManager& manager) {
    GameObject& cameraObject = GameObject::Create("Garage Camera", scene);
    cameraObject.SetTag("MainCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClipPlane = 0.2f;
    camera.farClipPlane = 1200;
    cameraObject.AddComponent<CameraBrain>();
    manager.garageCamera = &camera;

    GameObject& pivot = GameObject::Create("MainMenu Orbit", scene);
    pivot.transform().SetRotation(Math::Euler({0, 20, 0}));
    pivot.AddComponent<Spinner>(Vec3::up, kOrbitDegreesPerSecond);
    Transform& aim = GameObject::Create("Aim", &pivot.transform()).transform();
    aim.SetLocalPosition({-1.75f, 0.8f, 0});

    GameObject& shot = GameObject::Create("MainMenu VCam", &pivot.transform());
    VirtualCamera& vCam = shot.AddComponent<VirtualCamera>();
    vCam.follow = &pivot.transform();
    vCam.followSpace = VirtualCamera::FollowSpace::TargetLocal;
    vCam.followOffset = {0, 1.9f, -7.4f};
    vCam.lookAt = &aim;
    vCam.lens.fieldOfView = kFieldOfView;
    vCam.lens.nearClipPlane = 0.2f;
    vCam.lens.farClipPlane = 1200;
    return vCam;
}

// The garage's own shot: it circles the bike on its own and follows a drag on the garage's
// track pad; a little below the bike's middle is aimed at, so the bike stands clear above
// the row of cards. It is always on, below the main menu's shot, so it takes over whenever
// that one goes.
FreeLookCamera& GarageOrbit(Scene& scene, Transform& vehicles) {
    GameObject& object = GameObject::Create("Garage FreeLook", scene);
    FreeLookCamera& orbit = object.AddComponent<FreeLookCamera>();
    orbit.priority = 5;
    orbit.follow = &vehicles;
    Transform& aim = GameObject::Create("Garage Aim", &vehicles).transform();
    aim.SetLocalPosition({0, 0.45f, 0});
    orbit.lookAt = &aim;
    orbit.topRig = {4.2f, 3.8f};
    orbit.middleRig = {1.6f, 5.2f};
    orbit.bottomRig = {0.4f, 4.6f};
    orbit.yAxis.value = 0.5f;
    orbit.yAxis.minValue = 0.15f;
    orbit.yAxis.maxValue = 0.9f;
    // From the front and the exhaust's side of the bike.
    orbit.xAxis.value = -175;
    orbit.lens.fieldOfView = kFieldOfView;
    orbit.lens.nearClipPlane = 0.2f;
    orbit.lens.farClipPlane = 1200;
    return orbit;
}

}  // namespace

void MenuScene::Build(Scene& scene) {
    // The manager first, so it is awake before the menus that look for it.
    GameObject& managerObject = GameObject::Create("[UI Manager]", scene);
    UIManager& manager = managerObject.AddComponent<UIManager>();
    // The menus have no sound with a place in the world; the listener stays on while the
    // garage camera is off for the other menus.
    managerObject.AddComponent<AudioListener>();
    manager.materials.grayscale = UiMaterial::Grayscale();

    std::shared_ptr<SkyMaterial> sky = SkyMaterial::Preset("Sunset");
    RenderSettings& look = RenderSettings::Of(scene);
    look.UseSky(sky);
    look.fogMode = FogMode::ExponentialSquared;
    look.fogDensity = 0.0022f;
    look.shadowDistance = 30;
    manager.directionalLight = &Lights(scene, *sky);

    GameObject& garage = GameObject::Create("Garage", scene);
    manager.garage = &garage;
    const CourseKit kit;
    Transform& vehicles = Stand(garage.transform(), kit);
    Scenery(garage.transform(), kit);
    VirtualCamera& vCam = Cameras(scene, manager);
    FreeLookCamera& orbit = GarageOrbit(scene, vehicles);

    Canvas& canvas = UiBuilder::MakeCanvas("Canvas");
    RectTransform& root = canvas.rectTransform();
    MainMenuUI& menu = BuildMainMenu(root);
    menu.vCam = &vCam;
    manager.mainmenu = &menu;
    manager.modeSelection = &BuildModeSelection(root).gameObject();
    manager.levelSelection = &BuildLevelSelection(root).gameObject();
    manager.store = &BuildStore(root).gameObject();
    manager.vehicleSelection = &BuildVehicleSelection(root, vehicles, orbit);
    BuildHeader(root);
    manager.dialogue.quitGame = &BuildQuitGameUI(root);
    manager.dialogue.settings = &BuildSettingsUI(root).gameObject();
    manager.dialogue.notEnoughCash = &BuildNotEnoughCash(root).gameObject();
    manager.dialogue.unlockAllLevels = &BuildUnlockAllLevels(root).gameObject();
    manager.dialogue.unlockEverything = &BuildUnlockEverything(root).gameObject();
    manager.dialogue.dailyReward = &BuildDailyRewards(root).gameObject();
    BuildAdConfirmationPanel(root, manager);
    manager.rewardedAdDialogue = &BuildRewardAdWait(root);
    // Over everything else: the mode selection and the garage wait on it before they move on.
    BuildAdLoadingUI(root);
}
