// A simulation's side of collisions: which paths it casts, within its budget, and how its
// particles answer a hit. The world here is a stand-in wall; tests/engine/physics pins the
// real one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleCollisionRegistry.h"
#include "engine/particles/ParticleSimulation.h"

namespace engine {
namespace {

const Matrix4x4 kIdentity(1);
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The plane x = wallX, facing -X, that reports every path crossing it. Counts its casts and
// remembers the last path it was asked about.
class Wall : public ParticleCaster {
public:
    explicit Wall(float x = 5) : wallX(x) {}
    bool Cast(const Vector3& from, const Vector3& to, float, ParticleHit& hit) override {
        ++casts;
        lastFrom = from;
        lastTo = to;
        if (!solid || from.x > wallX || to.x < wallX) return false;
        hit.fraction = (wallX - from.x) / (to.x - from.x);
        hit.point = from + (to - from) * hit.fraction;
        hit.normal = normal;
        hit.other = Ref<GameObject>(other);
        return true;
    }

    float wallX;
    bool solid = true;
    Vector3 normal{-1, 0, 0};
    GameObject* other = nullptr;
    int casts = 0;
    Vector3 lastFrom{0}, lastTo{0};
};

// Particles born at the emitter flying along its +Z at speed, one at a time by Emit.
ParticleSettings Straight(float speed, ParticleCollisionResponse response) {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.lifetime = {100, 100};
    s.speed = {speed, speed};
    s.shape = EmitterShape::Box;
    s.boxSize = {0, 0, 0};
    s.space = ParticleSpace::World;
    s.maxParticles = 100000;
    s.collision.enabled = true;
    s.collision.response = response;
    return s;
}

// The emitter turned so that its +Z is the world's +X.
const Matrix4x4 kFacingX = glm::rotate(kIdentity, glm::radians(90.0f), Vector3(0, 1, 0));

void Fly(ParticleSimulation& sim, float seconds, const Matrix4x4& pose = kFacingX) {
    for (float t = 0; t < seconds - 1e-6f; t += 0.01f) sim.Simulate(0.01f, pose);
}

TEST(ParticleCollisionTest, AHitIsRecordedAndTheParticleDiesOrBounces) {
    struct Case {
        const char* name;
        ParticleCollisionResponse response;
        float bounce, dampen;
        float expectedVelocityX;  // after the hit; NaN: the particle is gone
    };
    const Case cases[] = {
        {"die", ParticleCollisionResponse::Die, 0.5f, 0, kNaN},
        {"bounce fully", ParticleCollisionResponse::Bounce, 1, 0, -10},
        {"bounce half, dampen a fifth", ParticleCollisionResponse::Bounce, 0.5f, 0.2f, -4},
        {"bounce nothing back", ParticleCollisionResponse::Bounce, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSettings s = Straight(10, c.response);
        s.collision.bounce = c.bounce;
        s.collision.dampen = c.dampen;
        ParticleSimulation sim(s);
        sim.Simulate(0.01f, kFacingX);
        sim.Emit(1);
        // Far past the wall in many small steps, with no check between: the pass casts the
        // whole path since birth, so the particle cannot have slipped through.
        Fly(sim, 0.8f);
        ASSERT_GT(sim.particles().at(0).position.x, 7.5f);
        Wall wall;
        EXPECT_EQ(sim.Collide(wall), 1);
        EXPECT_NEAR(wall.lastFrom.x, 0, 1e-4f) << "from its birth place";

        ASSERT_EQ(sim.collisionEvents().size(), 1u);
        const ParticleCollisionEvent& e = sim.collisionEvents()[0];
        EXPECT_NEAR(e.intersection.x, 5, 1e-4f);
        EXPECT_EQ(e.normal, Vector3(-1, 0, 0));
        EXPECT_NEAR(e.velocity.x, 10, 1e-4f);
        if (std::isnan(c.expectedVelocityX)) {
            EXPECT_EQ(sim.particleCount(), 0u);
            continue;
        }
        ASSERT_EQ(sim.particleCount(), 1u);
        const Particle& p = sim.particles()[0];
        EXPECT_NEAR(p.velocity.x, c.expectedVelocityX, 1e-4f);
        EXPECT_LT(p.position.x, 5) << "put back on the near side of the wall";
        EXPECT_GT(p.position.x, 4.99f);
        // It now moves away (or rests): the next pass finds nothing.
        Fly(sim, 0.1f);
        Wall again;
        sim.Collide(again);
        EXPECT_TRUE(sim.collisionEvents().empty()) << "the last pass's records are replaced";
        EXPECT_LT(sim.particles()[0].position.x, 5);
    }
}

TEST(ParticleCollisionTest, TheBudgetCapsCastsAndEveryParticleGetsItsTurn) {
    ParticleSettings s = Straight(1, ParticleCollisionResponse::Die);
    s.collision.maxCastsPerStep = 30;
    ParticleSimulation sim(s);
    sim.Simulate(0.01f, kFacingX);
    sim.Emit(100);
    Fly(sim, 0.1f);
    Wall wall;
    wall.solid = false;
    // 100 moved particles at 30 a pass: 30, 30, 30, then the last 10; nothing has moved
    // since, so a fifth pass has nothing to cast.
    for (int expected : {30, 30, 30, 10, 0}) EXPECT_EQ(sim.Collide(wall), expected);
    EXPECT_EQ(sim.collisionCastCount(), 0);
    EXPECT_EQ(wall.casts, 100) << "each particle once";

    // Now each of them dies on the wall in turn: no pass goes over the budget, and no
    // particle is ever left out.
    Fly(sim, 6);
    Wall solid;
    int passes = 0;
    while (sim.particleCount() > 0 && passes < 10) {
        EXPECT_LE(sim.Collide(solid), 30);
        ++passes;
    }
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(solid.casts, 100);
}

TEST(ParticleCollisionTest, LocalParticlesAreCastAndBouncedInTheWorld) {
    ParticleSettings s = Straight(10, ParticleCollisionResponse::Bounce);
    s.space = ParticleSpace::Local;
    s.collision.bounce = 1;
    ParticleSimulation sim(s);
    // The emitter stands at x = 2 facing +X; the wall at x = 5 is 3 m ahead of it.
    const Matrix4x4 pose = glm::translate(kIdentity, Vector3(2, 0, 0)) * kFacingX;
    sim.Simulate(0.01f, pose);
    sim.Emit(1);
    Fly(sim, 0.5f, pose);
    Wall wall;
    ASSERT_EQ(sim.Collide(wall), 1);
    EXPECT_NEAR(wall.lastFrom.x, 2, 1e-4f) << "the path is cast in world space";
    ASSERT_EQ(sim.collisionEvents().size(), 1u);
    EXPECT_NEAR(sim.collisionEvents()[0].velocity.x, 10, 1e-3f) << "world velocity";
    // Back in the emitter's space: 3 m ahead of it along its +Z, flying back along -Z.
    const Particle& p = sim.particles().at(0);
    EXPECT_NEAR(p.position.z, 3, 2e-3f);
    EXPECT_NEAR(p.velocity.z, -10, 1e-3f);
    EXPECT_NEAR(p.velocity.x, 0, 1e-3f);
}

TEST(ParticleCollisionTest, NumbersThatAreNotFiniteNeverReachTheCasterOrTheParticles) {
    struct Case {
        const char* name;
        Matrix4x4 pose;
        ParticleSpace space;
        Vector3 wallNormal;
    };
    const Matrix4x4 collapsed = glm::scale(kFacingX, Vector3(0, 0, 0));
    const Matrix4x4 broken = glm::translate(kIdentity, Vector3(kNaN, 0, 0));
    const Case cases[] = {
        {"a broken emitter pose, world particles", broken, ParticleSpace::World, {-1, 0, 0}},
        {"a broken emitter pose, local particles", broken, ParticleSpace::Local, {-1, 0, 0}},
        {"a collapsed emitter, local particles", collapsed, ParticleSpace::Local, {-1, 0, 0}},
        {"the world gives a broken normal", kFacingX, ParticleSpace::World, {kNaN, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSettings s = Straight(10, ParticleCollisionResponse::Bounce);
        s.space = c.space;
        ParticleSimulation sim(s);
        sim.Simulate(0.01f, c.pose);
        sim.Emit(1);
        Fly(sim, 0.8f, c.pose);
        Wall wall;
        wall.normal = c.wallNormal;
        sim.Collide(wall);
        EXPECT_TRUE(sim.collisionEvents().empty());
        EXPECT_FALSE(std::isnan(wall.lastFrom.x) || std::isnan(wall.lastTo.x))
            << "the caster is never asked about them";
        ASSERT_EQ(sim.particleCount(), 1u) << "the particle is left as it was";
    }

    // Settings: a bounce, dampen or radius that is not finite becomes 0, and says so.
    Log::SetEchoToStderr(false);
    int warnings = 0;
    int id = Log::AddListener(
        [&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    ParticleSettings s = Straight(10, ParticleCollisionResponse::Bounce);
    s.collision.bounce = kNaN;
    s.collision.radius = std::numeric_limits<float>::infinity();
    s.collision.maxCastsPerStep = -5;
    ParticleSimulation sim(s);
    Log::RemoveListener(id);
    Log::SetEchoToStderr(true);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(sim.settings().collision.bounce, 0);
    EXPECT_EQ(sim.settings().collision.radius, 0);
    EXPECT_EQ(sim.settings().collision.maxCastsPerStep, 0);
}

// The registry and the records need scene objects, so an engine.
class ParticleOwnerTest : public ::testing::Test {
protected:
    ParticleOwnerTest() : engine(EngineOptions{.headless = true, .fixedFrameTime = 0.02f}) {}

    static bool Registered(const ParticleSimulation& sim) {
        for (const auto& entry : ParticleCollisionRegistry::entries())
            if (entry.simulation == &sim) return true;
        return false;
    }

    Engine engine;
};

TEST_F(ParticleOwnerTest, ASimulationCollidesOnlyWithItsFlagOnAndAnOwner) {
    GameObject& owner = GameObject::Create("Jet");
    ParticleSettings off = Straight(10, ParticleCollisionResponse::Die);
    off.collision.enabled = false;
    ParticleSimulation sim(off);
    sim.SetOwner(&owner);
    EXPECT_FALSE(Registered(sim)) << "flag off";
    sim.SetSettings(Straight(10, ParticleCollisionResponse::Die));
    EXPECT_TRUE(Registered(sim));
    EXPECT_EQ(sim.owner(), &owner);
    {
        ParticleSimulation copy = sim;
        EXPECT_EQ(copy.owner(), nullptr) << "a copy starts without an owner";
        EXPECT_FALSE(Registered(copy));
        copy = sim;
        EXPECT_FALSE(Registered(copy));
    }
    EXPECT_TRUE(Registered(sim)) << "the copy leaving takes nothing with it";
    sim.SetOwner(nullptr);
    EXPECT_FALSE(Registered(sim));

    std::uint64_t id = 0;
    {
        ParticleSimulation shortLived(Straight(10, ParticleCollisionResponse::Die));
        shortLived.SetOwner(&owner);
        ASSERT_FALSE(ParticleCollisionRegistry::entries().empty());
        id = ParticleCollisionRegistry::entries().back().id;
        EXPECT_EQ(ParticleCollisionRegistry::Find(id), &shortLived);
    }
    EXPECT_EQ(ParticleCollisionRegistry::Find(id), nullptr) << "a destroyed one leaves";
}

TEST_F(ParticleOwnerTest, RecordsAreReadPerHitObject) {
    GameObject& left = GameObject::Create("Left");
    GameObject& right = GameObject::Create("Right");
    ParticleSimulation sim(Straight(10, ParticleCollisionResponse::Die));
    sim.Simulate(0.01f, kFacingX);
    sim.Emit(3);
    Fly(sim, 0.8f);
    Wall wall;
    // The first and the last particle hit Left, the middle one Right.
    class Alternating : public ParticleCaster {
    public:
        Alternating(Wall& w, GameObject& a, GameObject& b) : wall(w), a(a), b(b) {}
        bool Cast(const Vector3& from, const Vector3& to, float r, ParticleHit& hit) override {
            wall.other = wall.casts % 2 == 0 ? &a : &b;
            return wall.Cast(from, to, r, hit);
        }
        Wall& wall;
        GameObject &a, &b;
    } caster(wall, left, right);
    sim.Collide(caster);
    std::vector<ParticleCollisionEvent> out{ParticleCollisionEvent{}};
    EXPECT_EQ(sim.GetCollisionEvents(left, out), 2);
    EXPECT_EQ(out.size(), 2u) << "out is replaced, not appended to";
    EXPECT_EQ(sim.GetCollisionEvents(right, out), 1);
    EXPECT_EQ(out.at(0).other.TryGet(), &right);
    GameObject& unrelated = GameObject::Create("Unrelated");
    EXPECT_EQ(sim.GetCollisionEvents(unrelated, out), 0);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine
