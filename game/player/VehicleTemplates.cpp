#include "game/player/VehicleTemplates.h"

#include <memory>
#include <string>

#include "engine/camera/DollyPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/vehicle/BikeBuilder.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeHeadLight.h"
#include "engine/vehicle/BikeTuning.h"
#include "game/data/GameSettings.h"
#include "game/data/VehicleProperties.h"
#include "game/player/Autopilot.h"
#include "game/player/PlayerVehicle.h"
#include "game/player/PreviewVehicle.h"
#include "game/player/VehicleModel.h"
#include "game/player/VehicleTemplateSettings.h"

using namespace engine;

namespace {

// What one template builds from, loaded and checked once at registration.
struct VehicleBlueprint {
    BikeTuning tuning;
    std::shared_ptr<const VehicleTemplateSettings> settings;
    VehicleModel model;
};

Transform& Child(const char* name, Transform& parent, const Vector3& at = Vec3::zero) {
    Transform& t = GameObject::Create(name, &parent).transform();
    t.SetLocalPosition(at);
    return t;
}

// A part BikeBuilder makes; should it ever not, what goes there still goes on the bike.
Transform& Part(Transform& root, const char* path) {
    if (Transform* part = root.Find(path)) return *part;
    Log::Error("Vehicle templates: '" + root.gameObject().name() + "' has no part " + path +
               "; what goes there is put on the bike itself");
    return root;
}

// The low beam: a warm cone from the lamp, tipped a little towards the road. It follows the
// bike's low-beam switch only on the garage stand (the preview switches its follower on): in
// a run by day the beam is not seen, while a light on the road costs every mesh it reaches a
// shader variant of its own and per-pixel work.
Light& HeadLight(Transform& root, BikeController& controller) {
    Transform& body = Part(root, "Lean Pivot/Body");
    const Transform* lamp = body.Find("Headlight");
    const Vector3 at = lamp ? lamp->localPosition() : Vector3(0, 1, 0.6f);
    Transform& beam = Child("Head Light", body, at + Vector3(0, 0, 0.12f));
    beam.SetLocalRotation(Math::Euler({8, 0, 0}));
    Light& light = beam.gameObject().AddComponent<Light>();
    light.type = LightType::Spot;
    light.color = Colors::Hex(0xfff0d0);
    light.intensity = 2.5f;
    light.range = 14;
    light.spotAngle = 60;
    BikeHeadLight& follower = beam.gameObject().AddComponent<BikeHeadLight>();
    follower.bike = &controller;
    follower.SetEnabled(false);
    return light;
}

GameObject& Build(const VehicleBlueprint& blueprint, Transform* parent) {
    const BikeTuning& tuning = blueprint.tuning;
    const VehicleTemplateSettings& settings = *blueprint.settings;
    BikeController& controller = BikeBuilder::Build(tuning, tuning.name, parent);
    GameObject& bike = controller.gameObject();
    Transform& root = bike.transform();

    const VehicleModel::Parts parts = blueprint.model.Build(Part(root, "Lean Pivot"));
    Transform& simFront = Child("Sim Front Wheel", Part(root, "Lean Pivot/Front Wheel"));
    Transform& simRear = Child("Sim Rear Wheel", Part(root, "Lean Pivot/Rear Wheel"));

    Transform& magnet = Child("Magnet", root, settings.magnetCenter);
    auto& field = magnet.gameObject().AddComponent<SphereCollider>();
    field.SetRadius(settings.magnetRadius);
    field.SetIsTrigger(true);
    magnet.gameObject().SetActive(false);

    Transform& particles = Child("ParticlePos", root, settings.particlePos);
    Transform& paths = Child("Cinematic Paths", root);
    for (const VehicleTemplateSettings::DollyPathLayout& layout : settings.cinematicPaths) {
        auto& path = Child(layout.name.c_str(), paths).gameObject().AddComponent<DollyPath>();
        path.looped = layout.looped;
        path.SetWaypoints(layout.points);
    }

    PlayerVehicle& vehicle = bike.AddComponent<PlayerVehicle>();
    vehicle.maxNos = tuning.nitrous.tank;
    vehicle.nosConsumptionRate = tuning.nitrous.consumptionRate;
    vehicle.nosRegenRate = tuning.nitrous.regenRate;
    vehicle.boostMultiplier = tuning.nitrous.speedMultiplier;
    vehicle.cinematicPathsContainer = &paths;
    vehicle.magnet = &magnet;
    vehicle.particlePos = &particles;
    vehicle.Sim_FrontWheel = &simFront;
    vehicle.Bike_FrontWheel = parts.frontWheel;
    vehicle.Sim_RareWheel = &simRear;
    vehicle.Bike_RareWheel = parts.rearWheel;
    vehicle.Bike_Handle = parts.handle;
    // There are no whole-bike stunt clips yet: the stunt animator stays none.

    PreviewVehicle& preview = bike.AddComponent<PreviewVehicle>();
    preview.vehicleController = &controller;
    // The visible bike and the wheel pivots that follow the suspension keep the height the
    // physics gives them: the soft springs alone lower it on the stand.
    preview.wheelModels = &Part(root, "Lean Pivot/Body");
    preview.wheelColliders = &Part(root, "Lean Pivot");
    preview.wheelsModelsPos = preview.wheelColliders->localPosition().y;
    preview.headLights.emplace_back(&HeadLight(root, controller));
    vehicle.previewProperties = &preview;

    bike.AddComponent<Autopilot>().SetEnabled(Autopilot::enabledByCommandLine);
    return bike;
}

}  // namespace

int RegisterVehicleTemplates(const VehicleProperties& catalogue) {
    std::optional<VehicleTemplateSettings> loaded = VehicleTemplateSettings::Load();
    if (!loaded) {
        Log::Error("Vehicle templates: " + std::string(VehicleTemplateSettings::ResourcePath) +
                   " does not load; no bike template is registered");
        return 0;
    }
    auto settings = std::make_shared<const VehicleTemplateSettings>(std::move(*loaded));
    int registered = 0;
    for (const VehicleProperties::VehicleData& entry : catalogue.vehiclesData) {
        const std::string& name = entry.playerVehicle;
        std::optional<BikeTuning> tuning = BikeTuning::Load(name);
        const VehicleTemplateSettings::Paint* paint = settings->PaintOf(name);
        if (!tuning || !paint) {
            Log::Error("Vehicle templates: vehicle " + std::to_string(entry.id) + " '" + name +
                       "' is not registered: " +
                       (!tuning ? "its tuning does not load"
                                : "it has no paint in " +
                                      std::string(VehicleTemplateSettings::ResourcePath)));
            continue;
        }
        auto blueprint = std::make_shared<const VehicleBlueprint>(VehicleBlueprint{
            *tuning, settings, VehicleModel(*tuning, *paint, settings->tyre, settings->metal)});
        Templates::Register(name, [blueprint](Transform* parent) -> GameObject& {
            return Build(*blueprint, parent);
        });
        ++registered;
    }
    return registered;
}

int RegisterVehicleTemplates() {
    return RegisterVehicleTemplates(GameSettings::Instance().VehicleProperties());
}
