// The nitrous rules, step by step, and what they do to a ridden bike.
#include <gtest/gtest.h>

#include <vector>

#include "RideFixture.h"
#include "engine/vehicle/BikeNitrous.h"

using namespace engine;
using namespace engine::test;

namespace {

constexpr float h = 0.02f;

struct NitrousCase {
    const char* name;
    float amount, manual, clock;  // before the step (the clock is run up by idle steps)
    BikeControl control;
    float amountAfter, manualAfter;
    bool consumed;  // the listener heard of it
    bool manualEnded;
    float boostAfter;
    float multiplier;
};

class NitrousRules : public ::testing::TestWithParam<NitrousCase> {};

TEST_P(NitrousRules, OneStep) {
    const NitrousCase& c = GetParam();
    BikeNitrous nitrous;
    nitrous.consumptionRate = 25;
    nitrous.regenRate = 10;
    nitrous.speedMultiplier = 1.5f;
    // Run the refill clock up with the tank full (nothing refills above 100).
    nitrous.amount = 150;
    for (float t = 0; t < c.clock - 1e-4f; t += h) {
        BikeControl idle;
        nitrous.Step(idle, h);
    }
    nitrous.amount = c.amount;
    nitrous.manualAmount = c.manual;
    std::vector<float> heard;
    int ended = 0;
    nitrous.onConsumed.AddListener([&](float left) { heard.push_back(left); });
    nitrous.onManualNitrousEnd.AddListener([&] { ++ended; });

    BikeControl control = c.control;
    const float multiplier = nitrous.Step(control, h);
    EXPECT_NEAR(nitrous.amount, c.amountAfter, 1e-4f);
    EXPECT_NEAR(nitrous.manualAmount, c.manualAfter, 1e-4f);
    ASSERT_EQ(heard.size(), c.consumed ? 1u : 0u);
    if (c.consumed) {
        EXPECT_NEAR(heard[0], c.amountAfter, 1e-4f);
    }
    EXPECT_EQ(ended, c.manualEnded ? 1 : 0);
    EXPECT_EQ(control.boost, c.boostAfter);
    EXPECT_NEAR(multiplier, c.multiplier, 1e-5f);
}

constexpr BikeControl kBoosting{.throttle = 1, .boost = 1};

INSTANTIATE_TEST_SUITE_P(
    Table, NitrousRules,
    ::testing::Values(
        // 1: boost and throttle at 0.8 or more with more than 1 in the tank drain it.
        NitrousCase{"Boosting", 50, 0, 0, kBoosting, 49.5f, 0, true, false, 1, 2.5f},
        NitrousCase{"AtTheThresholds",
                    50,
                    0,
                    0,
                    {.throttle = 0.8f, .boost = 0.8f},
                    49.5f,
                    0,
                    true,
                    false,
                    0.8f,
                    1 + 0.8f * 1.5f},
        NitrousCase{"ThrottleTooLow",
                    50,
                    0,
                    0,
                    {.throttle = 0.79f, .boost = 1},
                    50,
                    0,
                    false,
                    false,
                    1,
                    2.5f},
        NitrousCase{"TankAtOne", 1, 0, 0, kBoosting, 1, 0, false, false, 1, 2.5f},
        // 2: not boosting, the tank refills below 100 once the clock has passed 3 s.
        NitrousCase{"RefillWaitsThreeSeconds", 50, 0, 2.9f, {}, 50, 0, false, false, 0, 1},
        NitrousCase{"RefillsAfterThreeSeconds", 50, 0, 3.1f, {}, 50.2f, 0, false, false, 0, 1},
        NitrousCase{"NoRefillAtAHundred", 100, 0, 5, {}, 100, 0, false, false, 0, 1},
        // 3: the boost input is held at 0 below half a unit.
        NitrousCase{"EmptyTankNoBoost", 0.4f, 0, 0, kBoosting, 0.4f, 0, false, false, 0, 1},
        NitrousCase{"HalfAUnitStillBoosts", 0.5f, 0, 0, kBoosting, 0.5f, 0, false, false, 1, 2.5f},
        // 4 and 5: manual nitrous is spent by full throttle, with or without the boost key,
        // and adds the multiplier times the throttle.
        NitrousCase{"ManualSpent", 0, 20, 0, {.throttle = 1}, 0, 19.5f, false, false, 0, 2.5f},
        NitrousCase{"ManualKeptOffThrottle",
                    0,
                    20,
                    0,
                    {.throttle = 0.5f},
                    0,
                    20,
                    false,
                    false,
                    0,
                    1 + 1.5f * 0.5f},
        NitrousCase{"ManualRunsOut", 0, 1.2f, 0, {.throttle = 1}, 0, 0, false, true, 0, 1},
        // Exactly 1 left would never drain again yet keep boosting: it is spent.
        NitrousCase{"ManualOfExactlyOne", 0, 1, 0, {}, 0, 0, false, true, 0, 1},
        NitrousCase{"ManualAndBoostTogether", 50, 20, 0, kBoosting, 49.5f, 19.5f, true, false, 1,
                    4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Nitrous, TheRefillClockRestartsWithEveryBoostedStep) {
    BikeNitrous nitrous;
    nitrous.regenRate = 10;
    nitrous.amount = 50;
    BikeControl idle;
    for (int i = 0; i < 200; ++i) nitrous.Step(idle, h);  // 4 s: refilling
    EXPECT_GT(nitrous.amount, 50);
    BikeControl boost = kBoosting;
    nitrous.Step(boost, h);
    EXPECT_EQ(nitrous.refillClock(), 0);
    const float after = nitrous.amount;
    for (int i = 0; i < 140; ++i) nitrous.Step(idle, h);  // 2.8 s
    EXPECT_NEAR(nitrous.amount, after, 1e-4f);
    for (int i = 0; i < 20; ++i) nitrous.Step(idle, h);  // 3.2 s
    EXPECT_GT(nitrous.amount, after);
}

TEST(Nitrous, AManualAmountOfZeroNeverReportsAnEnd) {
    BikeNitrous nitrous;
    int ended = 0;
    nitrous.onManualNitrousEnd.AddListener([&] { ++ended; });
    BikeControl full{.throttle = 1};
    for (int i = 0; i < 10; ++i) nitrous.Step(full, h);
    EXPECT_EQ(ended, 0);
}

// On the bike: the boost pulls harder, drains the tank at the consumption rate, and a
// listener that empties an almost empty tank (as the game's does) ends the boost at once.
TEST_F(RideTest, BoostingAcceleratesHarderAndDrainsTheTank) {
    Road();
    const BikeTuning tuning = Tuning("Vehicle_3");
    BikeController& plain = Spawn(tuning, {-10, 0, 0});
    BikeController& boosted = Spawn(tuning, {10, 0, 0});
    boosted.SetNitrous(60);
    std::vector<float> heard;
    boosted.onNitrousConsumed().AddListener([&](float left) {
        heard.push_back(left);
        if (left < 1.1f) boosted.SetNitrous(0);
    });
    Ride(plain, {}, 0.5);
    plain.SetExternalControl({.throttle = 1});
    boosted.SetExternalControl({.throttle = 1, .boost = 1});
    RunFor(1);
    EXPECT_GT(Kmh(boosted), Kmh(plain) * 1.3f);
    EXPECT_TRUE(boosted.inputs().boost > 0);
    EXPECT_NEAR(boosted.nitrous(), 60 - 25 * 1.0f, 25 * 0.05f);  // about one second's worth
    RunFor(2);
    EXPECT_EQ(boosted.nitrous(), 0);
    EXPECT_EQ(boosted.inputs().boost, 0);  // the boost input reads off once the tank is dry
    ASSERT_FALSE(heard.empty());
    EXPECT_LT(heard.back(), 1.1f);
    const std::size_t reports = heard.size();
    RunFor(1);
    EXPECT_EQ(heard.size(), reports);
}

TEST_F(RideTest, TheNitrousRatesComeFromTheTuningAndCanBeChanged) {
    Road(200);
    BikeTuning tuning = Tuning("Vehicle_3");
    BikeController& bike = Spawn(tuning);
    EXPECT_EQ(bike.nitrousConsumptionRate(), tuning.nitrous.consumptionRate);
    EXPECT_EQ(bike.nitrousRegenRate(), tuning.nitrous.regenRate);
    EXPECT_EQ(bike.nitrousSpeedMultiplier(), tuning.nitrous.speedMultiplier);
    EXPECT_EQ(bike.nitrous(), 0);  // the game fills the tank when the run starts
    bike.SetNitrousConsumptionRate(50);
    bike.SetNitrousRegenRate(2);
    bike.SetNitrousSpeedMultiplier(1);
    bike.SetNitrous(100);
    bike.SetManualNitrous(30);
    EXPECT_EQ(bike.nitrousConsumptionRate(), 50);
    EXPECT_EQ(bike.nitrousRegenRate(), 2);
    EXPECT_EQ(bike.nitrousSpeedMultiplier(), 1);
    int ended = 0;
    bike.onManualNitrousEnd().AddListener([&] { ++ended; });
    Ride(bike, {.throttle = 1}, 1);
    EXPECT_EQ(bike.manualNitrous(), 0);  // 30 at 50 a second lasts 0.6 s
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(bike.nitrous(), 100);
}

}  // namespace
