#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ParticleBlend { Alpha, Additive };

enum class ParticleLook {
    Soft,    // a round glow (flames, smoke, fire)
    Square,  // a flat tumbling square (confetti)
    Streak,  // stretched along its velocity (sparks)
};

// A particle system on its object: simulated after the frame's updates (so it sees where
// animation and late code left the emitter), drawn by the renderer as camera-facing quads.
// Deactivating the object stops it and clears its particles; reactivating plays it again
// when it plays on awake.
class ParticleSystem : public Component, public RenderListed {
public:
    explicit ParticleSystem(ParticleSettings settings = {}) : simulation_(std::move(settings)) {}

    ParticleSimulation& simulation() { return simulation_; }
    const ParticleSimulation& simulation() const { return simulation_; }

    // Does nothing while playing.
    void Play() { simulation_.Play(); }
    void Stop(bool clear = false) { simulation_.Stop(clear); }
    bool isPlaying() const { return simulation_.isPlaying(); }

    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleBlend blend = ParticleBlend::Additive;
    ParticleLook look = ParticleLook::Soft;
    float streakLength = 0.04f;        // Streak: seconds of travel a spark is drawn long
    std::shared_ptr<Texture> texture;  // none: the look's own shape

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    ParticleSimulation simulation_;
};

}  // namespace engine
