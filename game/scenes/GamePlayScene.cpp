/*
 * Registers one scene per playable mode and, when such a scene is built, reads all the mode's
 * level files but lays out a single course. The player's selection decides which level that is,
 * and the level in turn sets the sky, the fog and the surroundings; without one, defaults apply
 * and the surroundings are left out. The driver's object is kept inactive while its missions are
 * added and its fields set, and is switched on as the very last step.
 */
#include "game/scenes/GamePlayScene.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/SkySun.h"
#include "game/data/GameSettings.h"
#include "game/gameplay/GamePlayManager.h"
#include "game/level/CourseKit.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelObjectFactories.h"
#include "game/level/LevelReader.h"
#include "game/level/SkyScenery.h"
#include "game/scenes/LowMemorySun.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kShadowDistance = 60;
constexpr float kSunBoost = 2.2f;  // the presets' sun is set for the sky; the course wants more

// The sun of the first sky the level names, once with shadows (the driver keeps it only on
// devices that afford it) and once without, for the others.
engine::Light& Sun(engine::Scene& scene, const engine::SkyMaterial& sky) {
    // Both suns come from the same sky and boost, so the course is lit from the same side
    // whichever of them shines.
    const auto light = [&](const char* name) -> engine::Light& {
        return engine::AddSkySun(scene, sky, kSunBoost, name);
    };
    engine::Light& shadows = light("Shadow Light");
    shadows.shadows = true;
    shadows.flareBrightness = 0.8f;
    engine::Light& plain = light("Sun");
    // LowMemorySun looks at the shadow light every frame, so nothing has to tell it when that
    // light's object is switched off.
    plain.gameObject().AddComponent<LowMemorySun>().shadowLight = &shadows;
    // Light from the sky on the sides the sun leaves dark.
    GameObject& fill = GameObject::Create("Sky Fill", scene);
    fill.transform().SetRotation(
        engine::Math::LookRotation(glm::normalize(Vector3(0.4f, -0.5f, -0.7f))));
    engine::Light& skyFill = fill.AddComponent<engine::Light>();
    skyFill.color = engine::Colors::Hex(0xa8c4ff);
    skyFill.intensity = 0.45f;
    engine::RenderSettings::Of(scene).sun = &shadows;
    return shadows;
}

// Islands ringing the course, clouds among and below them and the cloud sea under it all.
void Surroundings(engine::Scene& scene, const LevelFile& level, const CourseKit& kit) {
    Vector3 lowest, highest;
    level.line.Extent(lowest, highest);
    const Vector3 middle = (lowest + highest) * 0.5f;
    // Half the longer ground side; height plays no part. A course from x -20 to 20 and z 0 to 300
    // has its middle at z 150 and a reach of 150, so minReach becomes 240 and maxReach 570.
    const float reach = std::max(highest.x - lowest.x, highest.z - lowest.z) * 0.5f;
    SkyScenery scenery;
    scenery.centre = middle;
    scenery.minReach = reach + 90;
    scenery.maxReach = reach + 420;
    scenery.minHeight = lowest.y - 45;
    scenery.maxHeight = highest.y + 25;
    scenery.islands = 28;
    scenery.maxTrees = 2;
    scenery.clouds = 40;
    // The clouds' box ends 15 below the lowest point of the course and the sea lies another 55
    // down, so both are placed under the track.
    scenery.cloudsFrom = {lowest.x - 450, lowest.y - 55, lowest.z - 450};
    scenery.cloudsTo = {highest.x + 450, lowest.y - 15, highest.z + 450};
    scenery.sea = {middle.x, lowest.y - 70, middle.z};
    scenery.seed = level.scenerySeed;
    scenery.Build(GameObject::Create("Scenery", scene).transform(), kit);
}

}  // namespace

std::string GamePlayScene::Name(int mode) {
    return "GamePlay Theme " + std::to_string(mode);
}

// In a mode of 10 levels, 7 gives 7, while 11 and -3 give 1. 0 gives 0, and so does every
// selection when the mode has no levels.
int GamePlayScene::LevelToBuild(int selected, int totalLevels) {
    if (selected >= 1 && selected <= totalLevels) return selected;
    // The driver plays entry 0 as it is and falls back to level 1 for anything else.
    if (selected == 0 || totalLevels < 1) return 0;
    return 1;
}

void GamePlayScene::Register(engine::SceneLoader& scenes) {
    for (const auto& mode : GameSettings::Instance().Configuration().levelsConfig.modesDetail) {
        if (mode.isComingSoon || mode.totalLevels < 1) continue;
        // Copied out of the settings entry, because the callback below runs after this loop has
        // ended and must not hold a reference to its variable.
        const int number = mode.id;
        scenes.Register(Name(number), BuildIndex(number),
                        [number](engine::Scene& scene) { Build(scene, number); });
    }
}

void GamePlayScene::Build(engine::Scene& scene, int mode) {
    GameSettings& settings = GameSettings::Instance();
    const auto& modes = settings.Configuration().levelsConfig.modesDetail;
    // Found by id, not by position in the list. An unknown mode counts as having no levels, so
    // played becomes 0 and the only mission made is the placeholder for entry 0.
    auto entry =
        std::find_if(modes.begin(), modes.end(), [&](const auto& m) { return m.id == mode; });
    const int total = entry == modes.end() ? 0 : entry->totalLevels;
    const int played = LevelToBuild(settings.Selections().level.LevelNo(), total);

    // Every file is read and checked (cheap); only the played one is built.
    const LevelObjectFactories& table = LevelObjectFactories::Game();
    LevelReader reader(table);
    // One slot more than there are levels, so slot k is level k and slot 0 stays empty.
    std::vector<std::optional<LevelFile>> levels(std::size_t(total) + 1);
    for (int k = 1; k <= total; ++k) {
        levels[std::size_t(k)] = reader.Load(LevelReader::PathOf(mode, k));
        if (levels[std::size_t(k)]) continue;
        for (const std::string& error : reader.errors()) engine::Log::Error(error);
        engine::Log::Error("Level " + std::to_string(mode) + "-" + std::to_string(k) +
                           " does not load; its mission stays empty");
    }
    // Points into levels, which must not be resized from here on. Null when no course is wanted or
    // the played level's file failed to load, so each use below checks it.
    const LevelFile* built =
        played > 0 && levels[std::size_t(played)] ? &*levels[std::size_t(played)] : nullptr;

    std::vector<std::shared_ptr<engine::SkyMaterial>> skies;
    for (const std::string& name : built ? built->skies : std::vector<std::string>{"Day"})
        if (auto sky = engine::SkyMaterial::Preset(name)) skies.push_back(std::move(sky));
    engine::RenderSettings& look = engine::RenderSettings::Of(scene);
    look.UseSky(skies.front());
    look.fogMode = engine::FogMode::ExponentialSquared;
    look.fogDensity = built ? built->fogDensity : LevelFile{}.fogDensity;
    look.shadowDistance = kShadowDistance;
    engine::Light& shadowLight = Sun(scene, *skies.front());

    GameObject& driverObject = GameObject::Create("GamePlayManager", scene);
    driverObject.SetActive(false);
    engine::Transform& missions =
        GameObject::Create("Missions", &driverObject.transform()).transform();
    const CourseKit kit;
    LevelBuilder::Placeholder("Mission 0", 0, missions);
    // Each level adds a mission, even if its file failed: leaving one out would move every later
    // mission down an entry, and the driver would start the wrong level.
    for (int k = 1; k <= total; ++k) {
        if (const std::optional<LevelFile>& level = levels[std::size_t(k)])
            LevelBuilder::Build(*level, k, missions, k == played, kit, table);
        else
            LevelBuilder::Placeholder(LevelBuilder::MissionName(k, "(does not load)"), k, missions);
    }
    if (built) Surroundings(scene, *built, kit);

    GamePlayManager& driver = driverObject.AddComponent<GamePlayManager>();
    driver.missionsContainer = &missions;
    driver.shadowLight = &shadowLight;
    // Moved only now that UseSky and Sun have used the first sky; skies must not be read after
    // this.
    driver.skyboxes = std::move(skies);
    driverObject.SetActive(true);
}
