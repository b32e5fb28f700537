#include "game/ui/menus/MenuPictures.h"

#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkyMaterial.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameSettings.h"
#include "game/level/CourseKit.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelObjectFactories.h"
#include "game/ui/menus/LevelPictureFile.h"
#include "game/ui/menus/PictureBooth.h"

using namespace engine;

namespace {

// A bike fills a wide garage button; a course, its level card. Six bikes share one 640x600
// sheet, four levels one 480x608 sheet: a few megabytes in all.
constexpr int kBikeWidth = 320, kBikeHeight = 200;
constexpr int kCourseWidth = 240, kCourseHeight = 304;
constexpr float kCoursePitch = 34;  // degrees below the horizon

std::string VehicleKey(const VehicleProperties::VehicleData& vehicle) {
    return "vehicle " + vehicle.playerVehicle;
}

std::string LevelKey(int modeNo, int levelNo) {
    return "level " + std::to_string(modeNo) + "/" + std::to_string(levelNo);
}

bool RendererRuns() {
    return Engine::Exists() && Engine::Current().GetSystem<RenderSystem>() != nullptr;
}

// The way the scene's sun shines, across the ground; the pictures are composed with it
// behind the camera, so what faces the viewer is lit.
Vector3 SunAcrossGround() {
    const Light* sun = RenderSettings::Active().sun.TryGet();
    if (!sun)
        for (const Light* light : RenderWorld::Get().lights.items())
            if (light->type == LightType::Directional &&
                (!sun || light->intensity > sun->intensity))
                sun = light;
    Vector3 along = sun ? sun->transform().forward() : Vector3(-0.4f, -0.6f, 0.7f);
    along.y = 0;
    return glm::length(along) > 1e-3f ? glm::normalize(along) : Vec3::forward;
}

float Heading(const Vector3& across) {
    return glm::degrees(std::atan2(across.x, across.z));
}

// A clear look of the preset sky's ambient light, without haze or shadows.
std::shared_ptr<RenderSettings> Look(const char* skyName, float ambient) {
    auto look = std::make_shared<RenderSettings>();
    if (std::shared_ptr<SkyMaterial> sky = SkyMaterial::Preset(skyName)) {
        look->ambientSky = sky->ambientSky;
        look->ambientGround = sky->ambientGround;
    }
    look->ambientIntensity = ambient;
    look->fogMode = FogMode::Off;
    look->shadowDistance = 0;
    return look;
}

PictureSheets& Sheets(PictureBooth& booth, const char* kind, int width, int height, int columns,
                      int rows) {
    return booth.sheets.try_emplace(kind, width, height, columns, rows).first->second;
}

// The picture of what holder holds, into the next cell of the sheets; none when nothing of it
// shows.
std::shared_ptr<const Sprite> Take(PictureBooth& booth, GameObject& holder, PictureSheets& sheets,
                                   const PictureBooth::Shot& shot) {
    const PictureSheets::Cell cell = sheets.Take();
    return booth.Shoot(holder, shot, cell) ? cell.sprite : nullptr;
}

}  // namespace

namespace MenuPictures {

std::shared_ptr<const Sprite> Vehicle(const VehicleProperties::VehicleData& vehicle) {
    if (!RendererRuns()) return nullptr;
    PictureBooth& booth = PictureBooth::Get();
    const std::string key = VehicleKey(vehicle);
    if (auto found = booth.pictures.find(key); found != booth.pictures.end()) return found->second;
    std::shared_ptr<const Sprite>& picture = booth.pictures[key];
    if (!Templates::Exists(vehicle.playerVehicle)) {
        Log::Warning("Menu pictures: no bike template '" + vehicle.playerVehicle + "' for " +
                     vehicle.name);
        return nullptr;
    }

    // Seen from in front of its right side and a little above, the sun at the viewer's back
    // and a little to the side, so the paint and the wheels catch the light.
    const Vector3 view = glm::normalize(Vector3(-1, -0.22f, -0.62f));  // in the bike's frame
    const float yaw =
        Heading(Math::AngleAxis(35, Vec3::up) * SunAcrossGround()) - Heading({view.x, 0, view.z});
    const Quaternion turn = Math::Euler({0, yaw, 0});

    GameObject& holder = booth.Holder();
    GameObject* bike =
        Templates::Instantiate(vehicle.playerVehicle, Vec3::zero, turn, &holder.transform());
    if (!bike) {
        Destroy(holder);
        return nullptr;
    }
    PictureBooth::Shot shot;
    shot.rotation = Math::LookRotation(turn * view);
    shot.fieldOfView = 28;
    shot.margin = 1.06f;
    shot.look = Look("Day", 0.9f);
    picture = Take(booth, holder, Sheets(booth, "bikes", kBikeWidth, kBikeHeight, 2, 3), shot);
    return picture;
}

std::shared_ptr<const Sprite> Level(int modeNo, int levelNo) {
    if (!RendererRuns()) return nullptr;
    PictureBooth& booth = PictureBooth::Get();
    const std::string key = LevelKey(modeNo, levelNo);
    if (auto found = booth.pictures.find(key); found != booth.pictures.end()) return found->second;
    std::shared_ptr<const Sprite>& picture = booth.pictures[key];
    const std::optional<LevelFile> level = ReadLevelForPicture(modeNo, levelNo);
    if (!level) return nullptr;

    // From high behind the start, looking along the ride: the road runs from the foot of the
    // card, big and near, up to the finish far away, the way the ride goes.
    const CourseLine& line = level->line;
    Vector3 ride = line.At(level->finish.along).position - line.At(level->spawnAlong).position;
    ride.y = 0;
    if (glm::length(ride) < 1) ride = line.At(level->spawnAlong).forward * Vector3(1, 0, 1);
    ride = glm::length(ride) > 1e-3f ? glm::normalize(ride) : Vec3::forward;
    const float pitch = glm::radians(kCoursePitch);
    const Vector3 look = glm::normalize(ride * std::cos(pitch) - Vec3::up * std::sin(pitch));

    if (!booth.courseKit) booth.courseKit = std::make_shared<const CourseKit>();
    GameObject& holder = booth.Holder();
    LevelBuilder::Build(*level, levelNo, holder.transform(), true, *booth.courseKit,
                        LevelObjectFactories::Game());
    PictureBooth::Shot shot;
    shot.rotation = Math::LookRotation(look);
    shot.fieldOfView = 48;
    shot.margin = 1.04f;
    shot.look = Look(level->skies.empty() ? "Day" : level->skies.front().c_str(), 1.5f);
    picture =
        Take(booth, holder, Sheets(booth, "courses", kCourseWidth, kCourseHeight, 2, 2), shot);
    return picture;
}

bool WarmUpNext() {
    if (!RendererRuns()) return false;
    PictureBooth& booth = PictureBooth::Get();
    if (booth.pendingShots() > 0) return true;
    const auto taken = [&](const std::string& key) { return booth.pictures.contains(key); };
    GameSettings& settings = GameSettings::Instance();
    for (const VehicleProperties::VehicleData& vehicle : settings.VehicleProperties().vehiclesData)
        if (!taken(VehicleKey(vehicle))) {
            Vehicle(vehicle);
            return true;
        }
    for (const auto& mode : settings.Configuration().levelsConfig.modesDetail)
        for (int level = 1; level <= mode.totalLevels; ++level)
            if (!taken(LevelKey(mode.id, level))) {
                Level(mode.id, level);
                return true;
            }
    return false;
}

}  // namespace MenuPictures
