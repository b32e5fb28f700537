// Particle systems against the physics world: the pass after each step, what reaches the
// emitter's object, and what a hazard does with the records.
#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/particles/ParticleCollisionRegistry.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Collision.h"

using namespace engine;

namespace {

// Holds a simulation the way the renderer's particle system does: owner while enabled,
// simulated after the updates with the frame's time.
class Jet : public Component {
public:
    explicit Jet(ParticleSettings settings) : simulation(std::move(settings)) {}
    void OnEnable() override {
        simulation.SetOwner(&gameObject());
        simulation.Play();
    }
    void OnDisable() override {
        simulation.Stop(true);
        simulation.SetOwner(nullptr);
    }
    void LateUpdate() override {
        simulation.Simulate(Time::deltaTime(), transform().localToWorldMatrix());
    }
    ParticleSimulation simulation;
};

// Writes down every OnParticleCollision its object hears, with the records of that call.
class Catcher : public Component {
public:
    struct Call {
        std::string other;
        std::vector<ParticleCollisionEvent> events;
        bool insideStep;
        long step;
    };
    void OnParticleCollision(GameObject& other) override {
        PhysicsWorld& world = *PhysicsWorld::Current();
        Call call{other.name(), {}, world.isStepping(), world.stepCount()};
        GetComponent<Jet>()->simulation.GetCollisionEvents(other, call.events);
        calls.push_back(std::move(call));
        if (journal) journal->push_back("particles:" + other.name());
        if (onHit) onHit(other);
    }
    int CallsWith(const std::string& other) const {
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&](const Call& c) { return c.other == other; }));
    }
    std::vector<Call> calls;
    std::vector<std::string>* journal = nullptr;
    std::function<void(GameObject&)> onHit;
};

// Pushes whatever its particles hit, along their velocity at the place they hit.
class Hazard : public Component {
public:
    void OnParticleCollision(GameObject& other) override {
        Rigidbody* body = other.GetComponent<Rigidbody>();
        if (!body) return;
        GetComponent<Jet>()->simulation.GetCollisionEvents(other, events_);
        for (const ParticleCollisionEvent& e : events_)
            body->AddForceAtPosition(e.velocity * 0.02f, e.intersection, ForceMode::Impulse);
    }

private:
    std::vector<ParticleCollisionEvent> events_;
};

// A thin straight jet along +Z: 50 particles a second at 10 m/s that die where they hit.
ParticleSettings StraightJet() {
    ParticleSettings s;
    s.rateOverTime = 50;
    s.lifetime = {3, 3};
    s.speed = {10, 10};
    s.shape = EmitterShape::Cone;
    s.coneAngle = 0;
    s.space = ParticleSpace::World;
    s.collision.enabled = true;
    return s;
}

class ParticleCollisionTest : public PhysicsTest {
public:
    // A jet at position along +Z, with a catcher on its object.
    Catcher& AddJet(const std::string& name, Vector3 position,
                    ParticleSettings settings = StraightJet()) {
        auto& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        o.AddComponent<Jet>(std::move(settings));
        return o.AddComponent<Catcher>();
    }
    static float FurthestZ(const Catcher& jet) {
        float z = -1e9f;
        for (const Particle& p : jet.GetComponent<Jet>()->simulation.particles())
            z = std::max(z, p.position.z);
        return z;
    }
};

TEST_F(ParticleCollisionTest, AJetAtABoxTellsItsEmitterAfterTheStep) {
    Box("Box", {0, 0, 5}, {2, 2, 1});  // its face towards the jet at z = 4.5
    // Lands about 0.65 s in, when a particle reaches the box every step.
    Rigidbody& ball = Ball("Ball", {0, 4.5f, 0}, 0.5f, 1, true);
    Box("Ground", {0, 1.5f, 0}, {4, 1, 4});  // for the ball to land on: a contact report
    Catcher& jet = AddJet("Jet", {0, 0, 0});
    std::vector<std::string> journal;
    jet.journal = &journal;
    struct Reports : Component {
        std::vector<std::string>* journal;
        void OnCollisionEnter(Collision& c) override {
            journal->push_back("contact:" + c.gameObject().name());
        }
    };
    ball.gameObject().AddComponent<Reports>().journal = &journal;
    world->onPostStep.AddListener([&](float) { journal.push_back("post"); });
    Frames(60);

    ASSERT_FALSE(jet.calls.empty());
    EXPECT_EQ(jet.CallsWith("Box"), int(jet.calls.size())) << "nothing else is in the way";
    std::size_t records = 0;
    for (const Catcher::Call& call : jet.calls) {
        EXPECT_FALSE(call.insideStep);
        ASSERT_FALSE(call.events.empty());
        for (const ParticleCollisionEvent& e : call.events) {
            EXPECT_NEAR(e.intersection.z, 4.5f, 1e-3f);
            EXPECT_NEAR(e.intersection.x, 0, 1e-3f);
            EXPECT_NEAR(e.intersection.y, 0, 1e-3f);
            EXPECT_NEAR(e.normal.z, -1, 1e-4f);
            EXPECT_NEAR(e.velocity.z, 10, 1e-3f);
            EXPECT_EQ(e.other.TryGet()->name(), "Box");
            EXPECT_NE(e.collider, nullptr);
        }
        records += call.events.size();
    }
    // Born at 50 a second from frame 1 and 0.45 s on the way: about 35 have arrived.
    EXPECT_NEAR(double(records), 35, 3);
    EXPECT_LE(FurthestZ(jet), 4.5f + 0.2f) << "none got further than one frame past the face";
    // Within a step: contact reports, then the particles' reports, then onPostStep.
    auto at = [&](const std::string& what) {
        return std::find(journal.begin(), journal.end(), what) - journal.begin();
    };
    const std::size_t landed = std::size_t(at("contact:Ground"));
    ASSERT_LT(landed + 2, journal.size());
    EXPECT_EQ(journal[landed + 1], "particles:Box");
    EXPECT_EQ(journal[landed + 2], "post");
}

struct FilterCase {
    const char* name;
    bool trigger;
    bool askForTriggers;
    int boxLayer;
    bool matrixIgnoresIt;        // the world ignores layer 0 against the box's layer
    std::uint32_t particleMask;  // the system's own mask
    bool hits;
};

class ParticleFilter : public ParticleCollisionTest,
                       public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ParticleFilter, TriggersAndLayersAreRespected) {
    const FilterCase& c = GetParam();
    GameObject& box = Box("Box", {0, 0, 5}, {2, 2, 1}, 0, c.trigger);
    box.SetLayer(c.boxLayer);
    if (c.matrixIgnoresIt) world->IgnoreLayerCollision(0, c.boxLayer);
    ParticleSettings s = StraightJet();
    s.collision.collideWithTriggers = c.askForTriggers;
    s.collision.layerMask = c.particleMask;
    Catcher& jet = AddJet("Jet", {0, 0, 0}, s);
    Frames(60);
    EXPECT_EQ(jet.CallsWith("Box") > 0, c.hits);
    // What is not hit is flown through; what is hit stops the particles at its face.
    if (c.hits) {
        EXPECT_LT(FurthestZ(jet), 4.8f);
    } else {
        EXPECT_GT(FurthestZ(jet), 6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParticleFilter,
    ::testing::Values(FilterCase{"SolidBox", false, false, 0, false, AllLayers, true},
                      FilterCase{"TriggerUnasked", true, false, 0, false, AllLayers, false},
                      FilterCase{"TriggerAskedFor", true, true, 0, false, AllLayers, true},
                      FilterCase{"MatrixKeepsLayersApart", false, false, 8, true, AllLayers, false},
                      FilterCase{"MaskLeavesTheLayerOut", false, false, 8, false, ~(1u << 8),
                                 false},
                      FilterCase{"MaskKeepsTheLayer", false, false, 8, false, 1u << 8, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleCollisionTest, TheBudgetCapsCastsEachStepAndNoParticleSlipsThrough) {
    Box("Wall", {0, 0, 5}, {40, 40, 1});
    ParticleSettings s = StraightJet();
    s.rateOverTime = 0;
    s.bursts = {{0, 1000}};
    s.looping = false;
    s.maxParticles = 1000;
    s.lifetime = {100, 100};
    s.coneAngle = 30;
    s.collision.maxCastsPerStep = 100;
    Catcher& jet = AddJet("Jet", {0, 0, 0}, s);
    ParticleSimulation& sim = jet.GetComponent<Jet>()->simulation;
    Frames(1);
    ASSERT_EQ(sim.particleCount(), 1000u);
    int most = 0, records = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        most = std::max(most, sim.collisionCastCount());
        records += int(sim.collisionEvents().size());
    }
    EXPECT_EQ(most, 100);
    // Each was looked at only every tenth step, yet every one was stopped at the wall.
    EXPECT_EQ(records, 1000);
    EXPECT_EQ(sim.particleCount(), 0u);
}

TEST_F(ParticleCollisionTest, BouncingParticlesComeToRestOnTheFloor) {
    for (float radius : {0.0f, 0.05f}) {  // rays, and balls swept
        SCOPED_TRACE(radius);
        GameObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        ParticleSettings s = StraightJet();
        s.rateOverTime = 0;
        s.bursts = {{0, 20}};
        s.looping = false;
        s.lifetime = {100, 100};
        s.speed = {2, 2};
        s.coneAngle = 60;
        s.gravity = {0, -9.81f, 0};
        s.collision.response = ParticleCollisionResponse::Bounce;
        s.collision.bounce = 0.5f;
        s.collision.dampen = 0.1f;
        s.collision.radius = radius;
        // Pointing down at the floor, 2 m above it.
        auto& jet = AddJet("Jet", {0, 2, 0}, s);
        jet.transform().SetRotation(Math::Euler(90, 0, 0));
        Frames(150);
        const ParticleSimulation& sim = jet.GetComponent<Jet>()->simulation;
        EXPECT_EQ(sim.particleCount(), 20u) << "bouncing, not dying";
        EXPECT_GT(jet.CallsWith("Floor"), 0);
        for (const Particle& p : sim.particles()) {
            EXPECT_GT(p.position.y, radius - 0.05f) << "at most a frame's fall into the floor";
            EXPECT_LT(glm::length(p.velocity), 1) << "they have come to rest";
        }
        Destroy(floor);
        Destroy(jet.gameObject());
        Frames(1);
    }
}

TEST_F(ParticleCollisionTest, ParticlesPassWhatTheyStartInAndTheBodyCarryingThem) {
    struct Case {
        const char* name;
        std::function<GameObject&(ParticleCollisionTest&)> build;  // gives the nozzle
        const char* passed;
    };
    const Case cases[] = {
        {"a block around the nozzle",
         [](ParticleCollisionTest& t) -> GameObject& {
             t.Box("Block", {0, 0, 0}, {1, 1, 1});
             return GameObject::Create("Nozzle");
         },
         "Block"},
        // A cart with a shield in front of its nozzle: its own particles fly through it.
        {"the carrier's shield",
         [](ParticleCollisionTest& t) -> GameObject& {
             Rigidbody& cart = t.Ball("Cart", {0, 0, 0}, 0.3f);
             auto& shield = GameObject::Create("Shield", &cart.transform());
             shield.transform().SetLocalPosition({0, 0, 2});
             shield.AddComponent<BoxCollider>().SetSize({2, 2, 0.2f});
             return GameObject::Create("Nozzle", &cart.transform());
         },
         "Cart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box("Box", {0, 0, 5}, {2, 2, 1});
        GameObject& nozzle = c.build(*this);
        nozzle.AddComponent<Jet>(StraightJet());
        Catcher& jet = nozzle.AddComponent<Catcher>();
        Frames(60);
        EXPECT_EQ(jet.CallsWith(c.passed), 0);
        EXPECT_GT(jet.CallsWith("Box"), 0);
        for (GameObject* o : GameObject::AllObjects(true))
            if (!o->parentObject()) Destroy(*o);
        Frames(1);
    }
}

TEST_F(ParticleCollisionTest, AForceFromTheRecordsPushesADynamicBody) {
    GameObject& crate = Box("Crate", {0, 0, 5}, {2, 2, 1}, 10);
    Rigidbody& body = *crate.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& jet = GameObject::Create("Jet");
    jet.AddComponent<Jet>(StraightJet());
    jet.AddComponent<Hazard>();
    Frames(100);
    // About 75 hits of 0.2 N·s each on 10 kg: about 1.5 m/s straight along the jet.
    EXPECT_GT(body.velocity().z, 1);
    EXPECT_NEAR(body.velocity().x, 0, 0.05f);
    EXPECT_NEAR(body.velocity().y, 0, 0.05f);
    EXPECT_GT(crate.transform().position().z, 5.5f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ParticleCollisionTest, DestroyingTheEmitterOrWhatItHitsLeavesNothingDangling) {
    GameObject& box = Box("Box", {0, 0, 5}, {2, 2, 1});
    Catcher& jet = AddJet("Jet", {0, 0, 0});
    Frames(30);
    ASSERT_FALSE(jet.calls.empty());
    const ParticleCollisionEvent kept = jet.calls.back().events.at(0);

    // What was hit goes: the records kept read it as none; the jet flies on through.
    Destroy(box);
    Frames(1);
    EXPECT_EQ(kept.other, nullptr);
    EXPECT_EQ(kept.collider, nullptr);
    const std::size_t before = jet.calls.size();
    Frames(10);
    EXPECT_EQ(jet.calls.size(), before);

    // The emitter goes with particles in flight towards a new box: it leaves the
    // registry, nothing is delivered, and nothing fails.
    Box("Box2", {0, 0, 5}, {2, 2, 1});
    ASSERT_EQ(ParticleCollisionRegistry::entries().size(), 1u);
    const std::uint64_t id = ParticleCollisionRegistry::entries()[0].id;
    Destroy(jet.gameObject());
    Frames(1);
    EXPECT_EQ(ParticleCollisionRegistry::Find(id), nullptr);
    Frames(30);
    EXPECT_TRUE(errors.empty());
}

// Two jets hit the same box in the same steps; the first one's handler takes something
// away before the second one's turn in the step of their first hits.
struct RemovalCase {
    const char* name;
    std::function<void(GameObject& secondJet, GameObject& box)> remove;
    bool secondHearsOfTheBox;
};

class RemovedBeforeDelivery : public ParticleCollisionTest,
                              public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovedBeforeDelivery, NothingIsDeliveredAboutIt) {
    GameObject& box = Box("Box", {0, 0, 5}, {2, 2, 1});
    Catcher& first = AddJet("First", {0, 0, 0});
    Catcher& second = AddJet("Second", {0, 0.5f, 0});
    long removedAtStep = -1;
    first.onHit = [&](GameObject&) {
        if (removedAtStep >= 0) return;
        removedAtStep = world->stepCount();
        GetParam().remove(second.gameObject(), box);
    };
    Frames(60);
    ASSERT_GE(removedAtStep, 0);
    EXPECT_EQ(second.CallsWith("Box") > 0, GetParam().secondHearsOfTheBox);
    if (GetParam().secondHearsOfTheBox) {
        EXPECT_EQ(second.calls.at(0).step, removedAtStep) << "both were due in that step";
    }
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemovedBeforeDelivery,
    ::testing::Values(RemovalCase{"Nothing", [](GameObject&, GameObject&) {}, true},
                      RemovalCase{"TheSecondEmitterDeactivated",
                                  [](GameObject& second, GameObject&) { second.SetActive(false); },
                                  false},
                      RemovalCase{"TheBoxDeactivated",
                                  [](GameObject&, GameObject& box) { box.SetActive(false); },
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
