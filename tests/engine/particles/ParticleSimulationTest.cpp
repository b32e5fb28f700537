/*
 * Steps particle systems by hand with chosen time steps and emitter poses, and compares the result
 * with values worked out from the settings. Counting makes systems in which births can be counted,
 * and Advance runs a simulation for a stretch of time. The tests cover emission, playing and
 * stopping, the space particles live in, their change over a lifetime, repeatability and the
 * presets. Many steps are 0.125 s, which a float holds exactly, so that expected counts are exact
 * too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSimulation.h"

namespace engine {
namespace {

const Matrix4x4 kIdentity(1);

// A system whose particles never die, so counting them counts births.
ParticleSettings Counting(float rate, std::vector<ParticleBurst> bursts = {}) {
    ParticleSettings s;
    s.rateOverTime = rate;
    s.bursts = std::move(bursts);
    // One cycle lasts a second, so burst times lie between 0 and 1 and a run of N seconds covers N
    // cycles.
    s.duration = 1;
    s.lifetime = {100, 100};
    // High enough that the cap never hides a birth.
    s.maxParticles = 100000;
    return s;
}

void Advance(ParticleSimulation& sim, float seconds, float dt, const Matrix4x4& pose = kIdentity) {
    // The small margin keeps rounding in t from adding a step at the end. A stretch that is no
    // multiple of dt is rounded up: 0.3 s at 0.125 takes three steps.
    for (float t = 0; t < seconds - 1e-6f; t += dt) sim.Simulate(dt, pose);
}

struct EmissionCase {
    std::string name;
    ParticleSettings settings;
    float seconds, dt;
    std::size_t expected;
};

TEST(ParticleSimulationTest, EmitsByRateAndBurstsPerCycle) {
    ParticleSettings oneShot = Counting(4, {{0, 5}, {0.5f, 2}});
    oneShot.looping = false;
    // At a rate of 3, a step of 0.125 s earns 0.375 of a particle; dropping the fraction each time
    // would give none, carrying it gives 6 after 16 steps. Three seconds of bursts make 3 * (5 +
    // 2) = 21, so the cycle beginning exactly at 3 has not fired yet. The single 2.5 s step has to
    // fire the openings at 0, 1 and 2.
    const EmissionCase cases[] = {
        {"rate", Counting(10), 1, 0.125f, 10},
        {"rate over a fractional count carries the rest", Counting(3), 2, 0.125f, 6},
        {"bursts each cycle", Counting(0, {{0, 5}, {0.5f, 2}}), 3, 0.125f, 21},
        {"one long step crosses three cycles", Counting(0, {{0, 5}}), 2.5f, 2.5f, 15},
        {"one shot stops after its duration", oneShot, 3, 0.125f, 4 + 5 + 2},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSimulation sim(c.settings);
        sim.Play();
        Advance(sim, c.seconds, c.dt);
        EXPECT_EQ(sim.particleCount(), c.expected);
    }
}

TEST(ParticleSimulationTest, PlayWhilePlayingDoesNothing) {
    ParticleSimulation sim(Counting(0, {{0, 5}}));
    sim.Play();
    Advance(sim, 0.5f, 0.125f);
    sim.Play();  // neither restarts the cycle nor fires the opening burst again
    EXPECT_FLOAT_EQ(sim.time(), 0.5f);
    Advance(sim, 0.25f, 0.125f);
    // Only 0.75 s of the first cycle have passed, so a count of 10 would mean that the second Play
    // fired the burst again.
    EXPECT_EQ(sim.particleCount(), 5u);
}

TEST(ParticleSimulationTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
    ParticleSettings s = Counting(10);
    s.lifetime = {1, 1};
    ParticleSimulation sim(s);
    sim.Play();
    Advance(sim, 0.5f, 0.125f);
    ASSERT_EQ(sim.particleCount(), 5u);
    sim.Stop();
    // Both flags drop at once although five particles are still alive; they go on ageing as long
    // as the simulation is stepped.
    EXPECT_FALSE(sim.isPlaying());
    EXPECT_FALSE(sim.isEmitting());
    // Now at 1.25 s with a lifetime of 1 s: particles born in about the first quarter second are
    // gone, later ones remain. Another second outlasts them all.
    Advance(sim, 0.75f, 0.125f);
    EXPECT_GT(sim.particleCount(), 0u) << "the youngest are still alive";
    EXPECT_LT(sim.particleCount(), 5u) << "the oldest died; no new ones were born";
    Advance(sim, 1, 0.125f);
    EXPECT_EQ(sim.particleCount(), 0u);

    sim.Play();
    Advance(sim, 0.5f, 0.125f);
    // With true the particles vanish in the call itself; no step follows before the count is
    // checked.
    sim.Stop(true);
    EXPECT_EQ(sim.particleCount(), 0u);
}

TEST(ParticleSimulationTest, OneShotStopsPlayingWhenItsLastParticleDies) {
    ParticleSimulation sim(ParticlePresets::Explosion());
    sim.Play();
    // A single step is enough for the opening burst.
    sim.Simulate(1.0f / 60, kIdentity);
    EXPECT_GT(sim.particleCount(), 50u);
    Advance(sim, 1.2f, 1.0f / 60);
    EXPECT_TRUE(sim.isPlaying()) << "duration not over yet";
    // About 2.7 s in all, past both the duration and the longest life. Playing ends only when both
    // are over.
    Advance(sim, 1.5f, 1.0f / 60);
    EXPECT_EQ(sim.particleCount(), 0u);
    EXPECT_FALSE(sim.isPlaying());
    // Play does nothing while a system is playing, but a finished one starts over from its opening
    // burst.
    sim.Play();
    sim.Simulate(1.0f / 60, kIdentity);
    EXPECT_GT(sim.particleCount(), 50u) << "a finished one-shot plays again";
}

TEST(ParticleSimulationTest, LocalParticlesFollowTheEmitterAndWorldOnesStayBehind) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        SCOPED_TRACE(space == ParticleSpace::Local ? "local" : "world");
        ParticleSettings s = Counting(0);
        s.space = space;
        // With no speed and an emitter box of no size, a particle's position depends on the
        // emitter's pose alone.
        s.speed = {0, 0};
        s.shape = EmitterShape::Box;
        s.boxSize = {0, 0, 0};
        ParticleSimulation sim(s);
        Matrix4x4 at = glm::translate(kIdentity, Vector3(10, 0, 0));
        // Emit takes no pose and uses that of the latest step, so this call has to come first for
        // the particle to be born at x = 10.
        sim.Simulate(0.1f, at);
        sim.Emit(1);
        sim.Simulate(0.1f, glm::translate(kIdentity, Vector3(50, 0, 0)));
        Vector3 p = sim.particles().at(0).position;
        // Local positions are relative to the emitter wherever it goes; world positions
        // keep the place of birth.
        EXPECT_NEAR(p.x, space == ParticleSpace::Local ? 0 : 10, 1e-4f);
    }
}

TEST(ParticleSimulationTest, GravityDragColourAndSizeOverLifetime) {
    ParticleSettings s = Counting(0);
    s.lifetime = {2, 2};
    s.speed = {0, 0};
    s.gravity = {0, -10, 0};
    s.size = {1, 1};
    s.sizeAtDeath = 3;
    s.startColors = {{1, 0.5f, 1, 1}};
    s.colorOverLifetime = {{1, {0, 0, 0, 0}}, {0, {1, 1, 1, 1}}};  // out of order on purpose
    s.space = ParticleSpace::World;
    ParticleSimulation sim(s);
    // Emit works without Play, and the particle still moves and ages when stepped.
    sim.Emit(1);
    // Stops at half the lifetime, where the expected values come from: speed -10, fall 10 / 2 = 5,
    // size midway between 1 and 3. The gradient is at one half and multiplies the start colour, so
    // green is 0.5 * 0.5 = 0.25. Fine steps keep the integration error within the tolerance.
    Advance(sim, 1, 0.001f);
    const Particle& p = sim.particles().at(0);
    EXPECT_NEAR(p.velocity.y, -10, 0.02f);
    EXPECT_NEAR(p.position.y, -5, 0.02f);
    EXPECT_NEAR(p.size, 2, 0.01f);
    EXPECT_NEAR(p.color.r, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.g, 0.25f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);

    s.gravity = {0, 0, 0};
    s.speed = {10, 10};
    s.drag = 1;
    ParticleSimulation dragged(s);
    dragged.Emit(1);
    Advance(dragged, 1, 0.01f);
    // Drag has to decay exponentially whatever the step: 10 / e is about 3.68, while taking off 1
    // per cent in each of 100 steps would give 3.66 and miss the tolerance.
    EXPECT_NEAR(glm::length(dragged.particles().at(0).velocity), 10 / std::exp(1.0f), 0.01f);
}

TEST(ParticleSimulationTest, SameSeedSameParticlesAndTheCapHolds) {
    auto run = [](std::uint32_t seed) {
        ParticleSettings s = ParticlePresets::Confetti();
        s.seed = seed;
        s.maxParticles = 50;
        ParticleSimulation sim(s);
        sim.Play();
        Advance(sim, 1, 1.0f / 60);
        // Returned by value, since the simulation ends with the lambda.
        return sim.particles();
    };
    auto a = run(7), b = run(7), c = run(8);
    // Exactly 50 shows two things: the preset emits enough to reach the cap, and never goes over
    // it.
    ASSERT_EQ(a.size(), 50u);
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, not within a tolerance: one seed must repeat the same numbers bit for bit.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
}

// A fast emitter stepped at 30 fps must not leave its particles in clumps, one per frame.
TEST(ParticleSimulationTest, MovingEmitterLeavesAnEvenTrail) {
    ParticleSettings s = Counting(300);
    s.space = ParticleSpace::World;
    s.speed = {0, 0};
    s.shape = EmitterShape::Box;
    s.boxSize = {0, 0, 0};
    ParticleSimulation sim(s);
    sim.Play();
    // The emitter moves 1 m a frame and ten particles are born in each. Births all placed at the
    // frame's pose would leave gaps of 1 m; spread along the path they lie 0.1 m apart.
    for (int frame = 0; frame <= 30; ++frame)
        sim.Simulate(1.0f / 30,
                     glm::translate(kIdentity, Vector3(0, 0, 30.0f * float(frame) / 30)));
    std::vector<float> z;
    for (const Particle& p : sim.particles()) z.push_back(p.position.z);
    // Sorted because neighbours in the list need not be neighbours along the trail.
    std::sort(z.begin(), z.end());
    float widest = 0;
    for (std::size_t i = 1; i < z.size(); ++i) widest = std::max(widest, z[i] - z[i - 1]);
    EXPECT_LT(widest, 0.2f) << "30 m/s at 300 a second is one every 0.1 m";
}

TEST(ParticlePresetsTest, EveryPresetMakesFiniteParticlesNearItsEmitter) {
    const std::pair<const char*, ParticleSettings> presets[] = {
        {"confetti", ParticlePresets::Confetti()},
        {"explosion", ParticlePresets::Explosion()},
        {"sparks", ParticlePresets::Sparks()},
        {"nitrous flame", ParticlePresets::NitrousFlame()},
    };
    for (const auto& [name, settings] : presets) {
        SCOPED_TRACE(name);
        ParticleSimulation sim(settings);
        sim.Play();
        // The peak is kept because a short burst may have thinned out by the last frame.
        std::size_t most = 0;
        for (int frame = 0; frame < 60; ++frame) {
            sim.Simulate(1.0f / 60, kIdentity);
            most = std::max(most, sim.particleCount());
        }
        EXPECT_GT(most, 10u);
        for (const Particle& p : sim.particles()) {
            // The emitter sits at the origin, so length is the distance from it. A NaN position
            // fails too, as it compares false with everything.
            EXPECT_LT(glm::length(p.position), 30);
            EXPECT_TRUE(std::isfinite(p.size) && p.size > 0);
            EXPECT_GE(p.color.a, 0);
        }
    }
}

}  // namespace
}  // namespace engine
