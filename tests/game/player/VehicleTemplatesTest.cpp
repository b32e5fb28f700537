// The catalogue's bike templates: each builds a complete, ridable bike in its own paint, and
// an entry whose content is missing is left out with the reason in the log.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "PlayerFixture.h"
#include "engine/camera/DollyPath.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/BikeTuning.h"
#include "engine/vehicle/PathFollower.h"
#include "game/data/GameSettings.h"
#include "game/data/VehicleProperties.h"
#include "game/player/VehicleTemplateSettings.h"

using namespace engine;

namespace {

// Takes the absolute value because q and -q are the same rotation. For unit quaternions the dot
// product is the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees.
bool Near(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

class VehicleTemplatesTest : public PlayerTest {};

// All the bikes stand in one scene. The loop first checks how each is built, then they are ridden
// together, so the slow part, over five simulated seconds, is run once and not once a bike.
TEST_F(VehicleTemplatesTest, EveryCatalogueEntryBuildsACompleteRidableBike) {
    const std::vector<VehicleProperties::VehicleData>& catalogue =
        GameSettings::Instance().VehicleProperties().vehiclesData;
    // With an empty catalogue the loop would check nothing and the test would still pass.
    ASSERT_FALSE(catalogue.empty());
    // Registration leaves out entries without content, so a count below the catalogue's size means
    // that some bike is missing.
    EXPECT_EQ(registered, int(catalogue.size()));
    Ground(-100, 100, -100, 300);

    std::vector<PlayerVehicle*> bikes;
    std::set<std::tuple<float, float, float>> paints;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const std::string& name = catalogue[i].playerVehicle;
        SCOPED_TRACE(name);
        // The tuning is loaded afresh by name, so the bike is compared with its data and the
        // numbers can be retuned without touching this test.
        const std::optional<BikeTuning> tuning = BikeTuning::Load(name);
        ASSERT_TRUE(tuning);
        // The bikes stand 20 apart along x, entry 0 at -60 and entry 3 at 0, so that they do not
        // start inside one another.
        PlayerVehicle& v = Spawn(name, {-60 + 20.0f * float(i), 0, 0});
        GameObject& bike = v.gameObject();
        bikes.push_back(&v);
        EXPECT_EQ(bike.name(), name);

        ASSERT_NE(v.RigidBody(), nullptr);
        EXPECT_EQ(v.RigidBody()->drag(), 0.01f);
        BikeController* c = v.VehicleController();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->tuning().engine.topSpeedKmh, tuning->engine.topSpeedKmh);
        EXPECT_EQ(v.maxNos, tuning->nitrous.tank);
        EXPECT_EQ(c->nitrousConsumptionRate(), tuning->nitrous.consumptionRate);
        EXPECT_EQ(c->nitrousRegenRate(), tuning->nitrous.regenRate);
        EXPECT_EQ(c->nitrousSpeedMultiplier(), tuning->nitrous.speedMultiplier);
        EXPECT_NE(v.PathFollower(), nullptr);
        const Autopilot* autopilot = bike.GetComponent<Autopilot>();
        ASSERT_NE(autopilot, nullptr);
        // The template carries the autopilot switched off; otherwise it could steer the bike
        // during the ride below, which is meant to answer to the keys.
        EXPECT_FALSE(autopilot->enabled());
        EXPECT_FALSE(v.animator);

        ASSERT_TRUE(v.magnet);
        // The magnet's object waits inactive, but its trigger collider is already in place.
        EXPECT_FALSE(v.magnet->gameObject().activeSelf());
        const SphereCollider* field = v.magnet->gameObject().GetComponent<SphereCollider>();
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isTrigger());
        ASSERT_NE(v.ParticlePos(), nullptr);
        EXPECT_TRUE(v.ParticlePos()->IsChildOf(bike.transform()));
        ASSERT_NE(v.AudioSourcesContainer(), nullptr);
        // The vehicle and its controller must share one container for the audio sources.
        EXPECT_EQ(v.AudioSourcesContainer(), c->audioSourcesContainer());

        ASSERT_EQ(v.cinematicPaths.size(), 2u);
        for (const Ref<DollyPath>& path : v.cinematicPaths) {
            ASSERT_TRUE(path);
            EXPECT_GE(path->waypoints().size(), 2u);
            EXPECT_TRUE(path->transform().IsChildOf(*v.cinematicPathsContainer));
        }

        // Stops if any of the four wheel references is none, as they are dereferenced here and
        // again after the ride.
        ASSERT_TRUE(v.Sim_FrontWheel && v.Sim_RareWheel && v.Bike_FrontWheel && v.Bike_RareWheel);
        // The Sim_ references point at a child of the simulated wheel, so it is the parent that
        // carries the wheel's rotation, and the ride check below reads the parent too.
        EXPECT_EQ(v.Sim_FrontWheel->parent()->gameObject().name(), "Front Wheel");
        EXPECT_EQ(v.Sim_RareWheel->parent()->gameObject().name(), "Rear Wheel");
        EXPECT_NE(v.Bike_FrontWheel->gameObject().GetComponentInChildren<MeshRenderer>(), nullptr);
        EXPECT_NE(v.Bike_RareWheel->gameObject().GetComponentInChildren<MeshRenderer>(), nullptr);
        EXPECT_TRUE(v.Bike_Handle);

        // Finds the painted mesh by its path of object names, so renaming any object on that path
        // in the template fails the assertion below.
        const Transform* frame = bike.transform().Find("Lean Pivot/Body/Frame");
        ASSERT_NE(frame, nullptr);
        const Color body = frame->gameObject().GetComponent<MeshRenderer>()->material->color;
        // A set keeps equal colours once, so its size matches the catalogue's only if no two
        // bodies have the same red, green and blue.
        paints.insert({body.r, body.g, body.b});
    }
    EXPECT_EQ(paints.size(), catalogue.size()) << "two bikes share a paint";

    // Every bike rides off on the player's keys once the start routine hands over, its
    // visible wheels turning with the simulated ones.
    RunFor(3.2);
    // Both keys stay down for the whole two seconds, so the bikes speed up and steer at the same
    // time.
    Input::SetKey(Key::Up, true);
    Input::SetKey(Key::Right, true);
    RunFor(2);
    for (PlayerVehicle* v : bikes) {
        SCOPED_TRACE(v->gameObject().name());
        EXPECT_GT(v->Speed(), 20);
        EXPECT_TRUE(Near(v->Bike_FrontWheel->rotation(), v->Sim_FrontWheel->parent()->rotation()));
        // The rear wheels are compared in their parents' space, the front ones above in world
        // space.
        EXPECT_TRUE(
            Near(v->Bike_RareWheel->localRotation(), v->Sim_RareWheel->parent()->localRotation()));
        // Two wheels that never turned would also agree with each other, so the visible one must
        // have left its resting rotation.
        EXPECT_FALSE(Near(v->Bike_RareWheel->localRotation(), Math::Identity()));
    }
}

TEST_F(VehicleTemplatesTest, TheAutopilotFlagSwitchesTheTemplatesAutopilotOn) {
    // Set before the spawn, so the flag is already up when the template builds the bike.
    Autopilot::enabledByCommandLine = true;
    PlayerVehicle& v = Spawn();
    EXPECT_TRUE(v.gameObject().GetComponent<Autopilot>()->enabled());
}

TEST_F(VehicleTemplatesTest, AnEntryWithoutContentIsLeftOutAndSaysWhy) {
    VehicleProperties catalogue;
    // One name with content and one without, so a single registration is expected and the good
    // entry must not be lost with the bad one.
    for (const char* name : {"Vehicle_3", "Vehicle_99"}) {
        VehicleProperties::VehicleData& entry = catalogue.vehiclesData.emplace_back();
        // The entry is already in the list when its size is taken, so the ids run from 1.
        // Vehicle_99 gets 2, the number the log line names.
        entry.id = int(catalogue.vehiclesData.size());
        entry.playerVehicle = name;
    }
    EXPECT_EQ(RegisterVehicleTemplates(catalogue), 1);
    EXPECT_TRUE(Logged("Vehicle templates: vehicle 2 'Vehicle_99' is not registered"));
    EXPECT_FALSE(Templates::Exists("Vehicle_99"));
    // Asking for the missing template gives null and a log line of its own, apart from the one
    // written at registration.
    EXPECT_EQ(Templates::Instantiate("Vehicle_99"), nullptr);
    EXPECT_TRUE(Logged("Template not found: Vehicle_99"));
}

// The shipped settings with one field replaced (a JSON pointer and its new value).
TEST(VehicleTemplateSettingsTest, AFaultNamesTheFileThePlaceAndWhatWasExpected) {
    const struct {
        const char* pointer;
        const char* value;
        const char* says;
    } cases[] = {
        {"/paints/2/body", R"("orange")", "/paints/2/body: expected a colour written #RRGGBB"},
        {"/paints/1/vehicle", R"("Vehicle_1")", "/paints/1/vehicle: is painted twice"},
        {"/cinematicPaths/0/points", R"([{"x": 0, "y": 1, "z": 2}])",
         "/cinematicPaths/0/points: needs at least two points"},
        {"/cinematicPaths", "[]", "/cinematicPaths: needs at least one path"},
        {"/magnet/radius", "0", "/magnet/radius: must be above 0"},
        {"/particlePos", "[0, 1]", "/particlePos: expected three numbers"},
    };
    const auto shipped = Resources::Load(VehicleTemplateSettings::ResourcePath);
    ASSERT_TRUE(shipped);
    {
        // The settings as shipped must read without a fault; otherwise an error found in the cases
        // below might not come from the changed field.
        JsonReader root(shipped, "Templates/Vehicles.json");
        VehicleTemplateSettings::Read(root);
        EXPECT_TRUE(root.Ok());
    }
    for (const auto& each : cases) {
        SCOPED_TRACE(each.pointer);
        // Copies the whole JSON tree, so each case breaks one field of its own copy and the
        // shipped document stays whole for the next.
        auto broken = std::make_shared<nlohmann::json>(*shipped);
        (*broken)[nlohmann::json::json_pointer(each.pointer)] = nlohmann::json::parse(each.value);
        JsonReader root(broken, "Templates/Vehicles.json");
        VehicleTemplateSettings::Read(root);
        EXPECT_FALSE(root.Ok());
        // Looks for the message among all the errors, so further faults caused by the same change
        // do not fail the case. The file name in front is the one given to the reader.
        EXPECT_THAT(root.Errors(), ::testing::Contains(::testing::HasSubstr(
                                       std::string("Templates/Vehicles.json: ") + each.says)));
    }
}

}  // namespace
