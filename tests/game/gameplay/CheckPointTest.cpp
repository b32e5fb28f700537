#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/SoundManager.h"
#include "game/gameplay/CheckPoint.h"
#include "tests/game/gameplay/MissionFixture.h"

using namespace engine;

namespace {

// Two checkpoints A and B, the player's bike (a body and a magnet collider under a root
// tagged "Player") and a stranger; the controller's checkpoint particles and the sound
// manager tell whether a pass was celebrated.
class CheckPointTest : public MissionTest {
protected:
    CheckPointTest() {
        audio = &engine->AddSystem<AudioSystem>(true);
        SoundManager::Create();
        ControllerManager& controller = QuietController();
        controller.particles.checkPoint =
            &GameObject::Create("CheckPoint Particles").AddComponent<ParticleSystem>();
        particles = controller.particles.checkPoint.TryGet();
        particles->playOnAwake = false;
        a = &Marker("A");
        b = &Marker("B");
        GameObject& bike = GameObject::Create("Bike");
        bike.SetTag("Player");
        body = &bike.AddComponent<SphereCollider>();
        GameObject& magnet = GameObject::Create("Magnet", &bike.transform());
        magnet.SetTag("Magnet");
        magnetCollider = &magnet.AddComponent<SphereCollider>();
        stranger = &GameObject::Create("Barrel").AddComponent<SphereCollider>();
        Frames(1);
    }
    ~CheckPointTest() override {
        engine.reset();
        SoundManager::instance.Reset();
    }

    CheckPoint& Marker(const std::string& name) {
        GameObject& o = GameObject::Create("CheckPoint " + name);
        CheckPoint& marker = o.AddComponent<CheckPoint>();
        marker.spawnPoint = GameObject::Create("Spawn " + name, &o.transform()).transform();
        return marker;
    }

    // One contact; true when it was celebrated with particles and the chime.
    bool Pass(CheckPoint& marker, Collider& collider) {
        const std::size_t voices = audio->mixer().voiceCount();
        particles->Stop(true);
        marker.OnTriggerEnter(collider);
        const bool sounded = audio->mixer().voiceCount() == voices + 1;
        EXPECT_EQ(sounded, particles->isPlaying()) << "particles and sound go together";
        return sounded;
    }

    AudioSystem* audio = nullptr;
    ParticleSystem* particles = nullptr;
    CheckPoint *a = nullptr, *b = nullptr;
    Collider *body = nullptr, *magnetCollider = nullptr, *stranger = nullptr;
};

struct PassCase {
    const char* name;
    // One letter a contact: A or B, the bike's body at that checkpoint; a, its magnet at A;
    // x, a stranger at A.
    const char* contacts;
    const char* celebrated;  // one letter a contact: y or n
    char current;            // the run's checkpoint at the end: A, B or 0 for none
};

class CheckPointPasses : public CheckPointTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(CheckPointPasses, CelebrateEachNewCheckpointOnce) {
    const PassCase& c = GetParam();
    std::string celebrated;
    for (const char* contact = c.contacts; *contact; ++contact) {
        CheckPoint& marker = *contact == 'B' ? *b : *a;
        Collider& collider = *contact == 'x'   ? *stranger
                             : *contact == 'a' ? *magnetCollider
                                               : *body;
        celebrated += Pass(marker, collider) ? 'y' : 'n';
    }
    EXPECT_EQ(celebrated, c.celebrated);
    Transform* expected = c.current == 'A'   ? a->spawnPoint.TryGet()
                          : c.current == 'B' ? b->spawnPoint.TryGet()
                                             : nullptr;
    EXPECT_EQ(Run().checkPoint.TryGet(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckPointPasses,
                         ::testing::Values(PassCase{"SameTwice", "AA", "yn", 'A'},
                                           PassCase{"BackAndForth", "ABA", "yyy", 'A'},
                                           PassCase{"EveryColliderOfTheBike", "aAB", "yny", 'B'},
                                           PassCase{"StrangerIgnored", "xx", "nn", 0},
                                           PassCase{"StrangerAfterThePlayer", "BxA", "yny", 'A'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckPointTest, WithoutASpawnPointTheRunKeepsItsCheckpoint) {
    Pass(*a, *body);
    CheckPoint& broken = Marker("Broken");
    broken.spawnPoint.Reset();
    EXPECT_FALSE(Pass(broken, *body));
    EXPECT_FALSE(Pass(broken, *body));
    EXPECT_EQ(Run().checkPoint.TryGet(), a->spawnPoint.TryGet());
    EXPECT_EQ(CountLogged("has no spawn point"), 1);
}

}  // namespace
