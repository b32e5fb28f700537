// The bikes' tuning files: each shipped one loads, the garage's statistics of the catalogue
// are the ones its declared figures give, and a broken file says where it is broken.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonReader.h"
#include "engine/platform/Resources.h"
#include "engine/vehicle/BikeStatistics.h"
#include "engine/vehicle/BikeTuning.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// The score maps worst to 0 and best to 100 in a straight line, so the point halfway between them
// must give 50 whatever the two figures are.
TEST(BikeStatistics, OneLinearScalePerFigureClampedToTheBars) {
    const BikeStatistics::Scale speed = BikeStatistics::topSpeedScale;
    EXPECT_EQ(BikeStatistics::Score(speed.worst, speed), 0);
    EXPECT_EQ(BikeStatistics::Score(speed.best, speed), 100);
    EXPECT_EQ(BikeStatistics::Score((speed.worst + speed.best) / 2, speed), 50);
    // 40 past either end would fall outside 0 to 100 on the bare line; the score has to stop at
    // the end of the bar instead.
    EXPECT_EQ(BikeStatistics::Score(speed.worst - 40, speed), 0);
    EXPECT_EQ(BikeStatistics::Score(speed.best + 40, speed), 100);
    // Scales whose best figure is the smaller one (seconds, metres) run the other way.
    EXPECT_EQ(
        BikeStatistics::Score(BikeStatistics::zeroTo100Scale.best, BikeStatistics::zeroTo100Scale),
        100);
    // Seconds fall as a bike gets better, and a middling 6 s has to land on the middle of the bar.
    // Changing either end of this scale moves the score, so the figure here is tied to the scale's
    // constants, as is the 45 m below.
    EXPECT_EQ(BikeStatistics::Score(6, BikeStatistics::zeroTo100Scale), 50);
    EXPECT_EQ(BikeStatistics::Score(45, BikeStatistics::brakingScale), 50);
}

// The garage shows the catalogue's statistics; they must be what each bike's own tuning
// declares (and the ride tests measure), computed by the one formula.
TEST(BikeTuning, EveryCatalogueBikeLoadsAndItsStatisticsComeFromItsFigures) {
    // Made before the first load, so that errors logged while reading the settings or a tuning
    // file are all held for the check after the loop.
    test::LogCapture capture;
    auto settings = Resources::Load("Objects/GameSettings");
    // The next line dereferences the result, so the test has to stop here when the settings do not
    // load.
    ASSERT_TRUE(settings);
    const nlohmann::json& vehicles = (*settings)["vehicleProperties"]["vehiclesData"];
    // An empty array would let the loop below pass without checking a thing. Adding a bike to the
    // catalogue, or removing one, means changing this count.
    ASSERT_EQ(vehicles.size(), 6u);
    for (const nlohmann::json& v : vehicles) {
        // One catalogue field serves both as the name the tuning is loaded by and as the name
        // expected inside it. The entry is const, so reading a key with [] does not add it: each
        // key used here has to be present in the settings.
        const std::string name = v["playerVehicle"];
        std::optional<BikeTuning> tuning = BikeTuning::Load(name);
        ASSERT_TRUE(tuning) << name;
        EXPECT_EQ(tuning->name, name);
        // The expected scores are worked out afresh from the declared figures, so a figure edited
        // in a tuning file fails here until the catalogue's numbers are updated to match.
        const BikeStatistics stats = BikeStatistics::FromDeclared(tuning->declared);
        EXPECT_EQ(v["power"].get<int>(), stats.power) << name;
        EXPECT_EQ(v["fuel"].get<int>(), stats.fuel) << name;
        EXPECT_EQ(v["brake"].get<int>(), stats.brake) << name;
        EXPECT_EQ(v["acceleration"].get<int>(), stats.acceleration) << name;
        // The nitrous seconds are what the tank and consumption give (the last unit of a
        // tank is never spent).
        EXPECT_NEAR((tuning->nitrous.tank - 1) / tuning->nitrous.consumptionRate,
                    tuning->declared.nitrousSeconds, 0.1f * tuning->declared.nitrousSeconds)
            << name;
    }
    // Looked at once, after the last bike, so an error logged while loading one of them fails the
    // test even if its figures came out right.
    EXPECT_TRUE(capture.errors.empty());
}

// A failed load has two signs, an empty optional for the caller and an entry in the error log, and
// both are checked.
TEST(BikeTuning, AMissingFileIsLoggedAndGivesNone) {
    test::LogCapture capture;
    EXPECT_FALSE(BikeTuning::Load("NoSuchBike"));
    EXPECT_FALSE(capture.errors.empty());
}

// The document has the declared section and nothing else: the chassis and the other sections have
// to fall back on defaults without being reported as missing.
TEST(BikeTuning, OnlyTheDeclaredFiguresAreRequired) {
    auto doc = Resources::Parse(
        R"({"declared": {"topSpeedKmh": 100, "zeroTo100Seconds": 9, "brakingDistance100m": 50,
                         "nitrousSeconds": 4}})",
        "Vehicles/Plain.json");
    JsonReader root(doc, "Vehicles/Plain.json");
    const BikeTuning tuning = BikeTuning::Read(root);
    EXPECT_TRUE(root.Ok());
    // Compared with a freshly made tuning and not with a number, so the test still holds when the
    // default mass is changed.
    EXPECT_EQ(tuning.chassis.mass, BikeTuning{}.chassis.mass);
    EXPECT_EQ(tuning.declared.zeroTo100Seconds, 9);
}

// One row of the table below: a patch that breaks a sound document in one place, and the message
// it must lead to.
struct BrokenCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    const char* json;  // merged into a valid document
    // The beginning of the expected message; whatever follows it in the real one is ignored.
    const char* error;
};

class BrokenTuning : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenTuning, NamesThePlaceAndWhatWasExpected) {
    nlohmann::json doc = nlohmann::json::parse(R"({"declared": {"topSpeedKmh": 100,
        "zeroTo100Seconds": 9, "brakingDistance100m": 50, "nitrousSeconds": 4}})");
    // A merge patch replaces single members and leaves their neighbours alone, a null removes the
    // member, and an array is replaced whole. So {"declared": {"topSpeedKmh": -3}} keeps the other
    // three figures, while {"declared": null} takes out the whole section and leads to "missing".
    doc.merge_patch(nlohmann::json::parse(GetParam().json));
    JsonReader root(std::make_shared<const nlohmann::json>(doc), "Vehicles/Broken.json");
    // The tuning returned is of no interest: reading does not stop the test, and the faults are
    // collected in the reader.
    BikeTuning::Read(root);
    // Stops the test when there are no errors, because front() in the message below needs at least
    // one.
    ASSERT_FALSE(root.Ok());
    bool found = false;
    // One bad value may bring up several errors, so it is enough that one of them starts with the
    // expected text.
    for (const std::string& e : root.Errors()) found = found || e.find(GetParam().error) == 0;
    EXPECT_TRUE(found) << root.Errors().front();
}

// Several rows break a rule between two fields while setting only one, so they rest on the default
// of the other: redlineRpm 500 is measured against the default idleRpm, and a frontAxle of -1
// against the default rear axle. The gears fail in two ways under one message: 0.5, 0.3, 1 drops
// on the way, and 0.5, 0.9 rises but stops short of 1.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTuning,
    ::testing::Values(
        BrokenCase{"NoDeclaredFigures", R"({"declared": null})",
                   "Vehicles/Broken.json: /declared: missing"},
        BrokenCase{"AFigureLeftOut", R"({"declared": {"nitrousSeconds": null}})",
                   "Vehicles/Broken.json: /declared/nitrousSeconds: missing"},
        BrokenCase{"ANegativeFigure", R"({"declared": {"topSpeedKmh": -3}})",
                   "Vehicles/Broken.json: /declared/topSpeedKmh: must be above 0"},
        BrokenCase{"ANumberAsText", R"({"chassis": {"mass": "heavy"}})",
                   "Vehicles/Broken.json: /chassis/mass: expected a number"},
        BrokenCase{"NoMass", R"({"chassis": {"mass": 0}})",
                   "Vehicles/Broken.json: /chassis/mass: must be above 0"},
        BrokenCase{"AVectorOfTwo", R"({"chassis": {"centerOfMass": [0, 1]}})",
                   "Vehicles/Broken.json: /chassis/centerOfMass: expected three numbers"},
        BrokenCase{"GearsOutOfOrder", R"({"engine": {"gears": [0.5, 0.3, 1]}})",
                   "Vehicles/Broken.json: /engine/gears: must rise"},
        BrokenCase{"GearsShortOfTheTop", R"({"engine": {"gears": [0.5, 0.9]}})",
                   "Vehicles/Broken.json: /engine/gears: must rise"},
        BrokenCase{"RearAxleAhead", R"({"wheels": {"frontAxle": -1}})",
                   "Vehicles/Broken.json: /wheels/frontAxle: must lie ahead"},
        BrokenCase{"ProbeWiderThanTheWheel", R"({"wheels": {"probeRadius": 0.5}})",
                   "Vehicles/Broken.json: /wheels/probeRadius: must not exceed"},
        BrokenCase{"TargetOutsideTheTravel", R"({"wheels": {"targetPosition": 1.5}})",
                   "Vehicles/Broken.json: /wheels/targetPosition: must be from 0 to 1"},
        BrokenCase{"RedlineBelowIdle", R"({"engine": {"redlineRpm": 500}})",
                   "Vehicles/Broken.json: /engine/redlineRpm: must be above idleRpm"},
        BrokenCase{"SectionNotARecord", R"({"nitrous": 5})",
                   "Vehicles/Broken.json: /nitrous: expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
