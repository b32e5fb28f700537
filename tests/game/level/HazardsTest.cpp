/*
 * Calls the trigger and collision handlers of the death zone, the barrel and the hurdle directly,
 * using a bike from the controller fixture, and checks what follows. SetUp keeps one collider of
 * that bike, and the tests pass it in as the thing that entered or hit. Effects that come later,
 * such as the zone's check or the removal of a barrel, are reached by running simulated time to
 * just past the moment they are due.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/DeathTrigger.h"
#include "game/level/ExplodableBarrel.h"
#include "game/level/Hurdle.h"
#include "tests/game/gameplay/ControllerFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class HazardsTest : public ControllerTest {
protected:
    void SetUp() override {
        controller = &StartController();
        Frames(1);  // the bike's own start tags it
        // One collider stands for the whole bike, so a handler has to work its way from this part
        // to the vehicle.
        body = Vehicle(*controller).GetComponentInChildren<engine::Collider>();
    }

    DeathTrigger& Zone() {
        GameObject& o = GameObject::Create("Death Zone");
        o.AddComponent<engine::BoxCollider>().SetSize({50, 2, 50});
        return o.AddComponent<DeathTrigger>();
    }

    // Puts the bike high above the road, so it is still falling when a check looks.
    void Airborne() { Vehicle(*controller).transform().SetPosition({0, 60, 0}); }

    engine::Rigidbody& Crate(Vector3 at) {
        GameObject& o = GameObject::Create("Crate");
        o.transform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>();
        return o.AddComponent<engine::Rigidbody>();
    }

    // The broken barrel starts as an inactive child, so it moves with the intact one until Explode
    // detaches it and switches it on.
    ExplodableBarrel& Barrel(Vector3 at) {
        GameObject& o = GameObject::Create("Barrel");
        o.transform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>();
        GameObject& broken = GameObject::Create("Broken", &o.transform());
        broken.SetActive(false);
        ExplodableBarrel& b = o.AddComponent<ExplodableBarrel>();
        b.destroyedBarrel = broken;
        return b;
    }

    // The contact details stay empty; a handler tested through this can go only by which collider
    // hit it.
    engine::Collision HitBy(engine::Collider& collider) {
        return engine::Collision(collider, {}, {}, {});
    }

    ControllerManager* controller = nullptr;
    engine::Collider* body = nullptr;
};

TEST_F(HazardsTest, ABikeStillInTheAirAfterASecondAndAHalfDiesOnce) {
    DeathTrigger& zone = Zone();
    Airborne();
    zone.OnTriggerEnter(*body);
    zone.OnTriggerEnter(*body);  // a second collider of the bike: the same check
    // 1.4 s stops just short of the wait, and the next 0.2 s brings the total to 1.6 s, just past
    // it.
    RunFor(1.4);
    EXPECT_EQ(Run().deathTriggerCount, 0) << "the check waits 1.5 s";
    RunFor(0.2);
    EXPECT_EQ(Run().deathTriggerCount, 1);
    EXPECT_TRUE(controller->explodingVehicle);
    EXPECT_FALSE(zone.playerDetected);
}

// The same entry as above but without Airborne: what counts is the bike's state when the check
// looks, not the entry itself.
TEST_F(HazardsTest, ABikeBackOnTheGroundSurvivesTheZone) {
    DeathTrigger& zone = Zone();
    zone.OnTriggerEnter(*body);
    RunFor(1.6);
    EXPECT_EQ(Run().deathTriggerCount, 0);
    EXPECT_FALSE(controller->explodingVehicle);
}

TEST_F(HazardsTest, NoDeathOnAScriptedPathOrWhileAlreadyExploding) {
    // Each pass sets exactly one of the two flags and clears the other, so each has to prevent the
    // death by itself. The bike is in the air both times, which would otherwise count as a death.
    for (bool onPath : {true, false}) {
        controller->overrideSpeedText = onPath;
        controller->explodingVehicle = !onPath;
        DeathTrigger& zone = Zone();
        Airborne();
        zone.OnTriggerEnter(*body);
        RunFor(1.6);
        EXPECT_EQ(Run().deathTriggerCount, 0) << (onPath ? "on a path" : "exploding");
    }
}

// The crate vanishes within the call, with no wait, and must not set the flag that marks a waiting
// bike.
TEST_F(HazardsTest, LooseObjectsFallingIntoAZoneDisappear) {
    DeathTrigger& zone = Zone();
    engine::Rigidbody& crate = Crate({0, 5, 0});
    zone.OnTriggerEnter(*crate.GetComponent<engine::Collider>());
    EXPECT_FALSE(crate.gameObject().activeSelf());
    EXPECT_FALSE(zone.playerDetected);
}

struct BarrelCase {
    int hitPoints;
    int hitsToExplode;
};

class BarrelHits : public HazardsTest, public ::testing::WithParamInterface<BarrelCase> {};

// A barrel explodes once its hit points reach zero or less. With 100 a single hit is exactly
// enough; 150 leaves 50 after the first hit and goes on the second; 201 leaves 101, then 1, and
// goes on the third.
TEST_P(BarrelHits, EachBikeHitTakesAHundredHitPoints) {
    ExplodableBarrel& barrel = Barrel({0, 1, 40});
    barrel.hitPoints = GetParam().hitPoints;
    int explosions = 0;
    barrel.events.onExplode.AddListener([&] { ++explosions; });
    engine::Collision hit = HitBy(*body);
    // Counting from 1 gives one hit fewer than needed, and none at all when a single hit is
    // enough.
    for (int i = 1; i < GetParam().hitsToExplode; ++i) barrel.OnCollisionEnter(hit);
    EXPECT_FALSE(barrel.exploded);
    barrel.OnCollisionEnter(hit);
    EXPECT_TRUE(barrel.exploded);
    barrel.OnCollisionEnter(hit);
    barrel.TakeDamage(500);
    EXPECT_EQ(explosions, 1) << "an exploded barrel ignores what comes after";
}

INSTANTIATE_TEST_SUITE_P(HitPoints, BarrelHits,
                         ::testing::Values(BarrelCase{10, 1}, BarrelCase{100, 1},
                                           BarrelCase{150, 2}, BarrelCase{201, 3}));

TEST_F(HazardsTest, AnExplosionThrowsTheCratesButNeverTheBike) {
    PlayerVehicle& bike = Vehicle(*controller);
    const Vector3 at = bike.transform().position() + Vector3{2, 0, 0};
    ExplodableBarrel& barrel = Barrel(at);
    barrel.explosionForce = 5000;
    // The crate is about 2.2 m from the barrel and the bike 2 m, so distance cannot be why the
    // bike is spared.
    engine::Rigidbody& crate = Crate(at + Vector3{-1, 0, 2});
    // Without gravity, falling cannot give the crate the speed that the blast is meant to give it.
    crate.SetUseGravity(false);
    Frames(1);
    const Vector3 bikeVelocity = Body(*controller).velocity();
    barrel.Explode();
    Frames(2);
    EXPECT_GT(glm::length(crate.velocity()), 0.1f);
    EXPECT_LT(glm::length(Body(*controller).velocity() - bikeVelocity), 0.5f);
    EXPECT_TRUE(barrel.destroyedBarrel->activeSelf());
    EXPECT_EQ(barrel.destroyedBarrel->transform().parent(), nullptr);
    EXPECT_FALSE(barrel.GetComponent<engine::Collider>()->enabled())
        << "the intact barrel no longer stops the bike";
    // The handle turns false once the barrel is destroyed; the plain reference must not be used
    // after that.
    engine::Ref<ExplodableBarrel> gone = barrel;
    RunFor(3.1);
    EXPECT_FALSE(gone) << "the intact barrel is destroyed 3 s later";
}

TEST_F(HazardsTest, AHurdleOnlyLogsTheBikeHittingIt) {
    GameObject& o = GameObject::Create("Hurdle");
    o.AddComponent<engine::BoxCollider>();
    Hurdle& hurdle = o.AddComponent<Hurdle>();
    // The tag is there as soon as the component is added, before a frame has run.
    EXPECT_EQ(o.tag(), "Hurdle");
    engine::Collision byCrate = HitBy(*Crate({5, 5, 5}).GetComponent<engine::Collider>());
    hurdle.OnCollisionEnter(byCrate);
    EXPECT_FALSE(Logged("Hit with hurdle"));
    engine::Collision byBike = HitBy(*body);
    hurdle.OnCollisionEnter(byBike);
    EXPECT_EQ(CountLogged("Hit with hurdle"), 1);
}

}  // namespace
