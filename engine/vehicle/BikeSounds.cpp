/*
 * Attach finds or builds three audio sources under the bike and keeps references to them; Update
 * then bends the two loops to the bike's state, and Landed fires a one-shot. Where a reference
 * yields no source, the later calls skip it.
 */
#include "engine/vehicle/BikeSounds.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/vehicle/BikeState.h"
#include "engine/vehicle/BikeTuning.h"

namespace engine {
namespace {

constexpr float kHardLanding = 6;  // m/s

// Spatial settings go only to a source made here; one already on the child keeps its own.
AudioSource& Source(Transform& container, const std::string& name) {
    Transform* child = container.Find(name);
    GameObject& object = child ? child->gameObject() : GameObject::Create(name, &container);
    AudioSource* source = object.GetComponent<AudioSource>();
    if (!source) {
        source = &object.AddComponent<AudioSource>();
        source->SetSpatial(true);
        source->SetMinDistance(3);
    }
    return *source;
}

}  // namespace

void BikeSounds::Attach(Transform& bike) {
    Transform* found = bike.Find(containerName);
    container_ = found ? found : &GameObject::Create(containerName, &bike).transform();
    AudioSource& engine = Source(*container_, "Engine");
    // A source that already has a clip is left alone, so attaching again does not restart its
    // loop.
    if (!engine.clip()) {
        engine.SetClip(AudioClips::Load(engineClip));
        engine.SetLoop(true);
        engine.SetPlayOnAwake(true);
        engine.Play();
    }
    AudioSource& skid = Source(*container_, "Skid");
    if (!skid.clip()) {
        skid.SetClip(AudioClips::Load(skidClip));
        skid.SetLoop(true);
        // The loop runs silently from the start, so a slide only has to raise the volume.
        skid.SetVolume(0);
        skid.SetPlayOnAwake(true);
        skid.Play();
    }
    AudioSource& landing = Source(*container_, "Landing");
    landing.SetPlayOnAwake(false);
    engine_ = engine;
    skid_ = skid;
    landing_ = landing;
}

void BikeSounds::Update(const BikeTuning& tuning, const BikeState& state, float throttle) {
    if (AudioSource* engine = engine_.TryGet()) {
        const BikeTuning::Engine& e = tuning.engine;
        // A fresh state has rpm 0, so the clamp holds the idle pitch until the revs pass idle.
        const float revs =
            std::clamp((state.rpm - e.idleRpm) / (e.redlineRpm - e.idleRpm), 0.0f, 1.0f);
        engine->SetPitch(Math::Lerp(tuning.sound.idlePitch, tuning.sound.redlinePitch, revs));
        engine->SetVolume(0.55f + 0.45f * throttle);
    }
    if (AudioSource* skid = skid_.TryGet()) skid->SetVolume(state.skid);
}

// Volume is the impact over 6 m/s: 3 m/s plays at 0.5, and anything below 1.2 m/s still sounds at
// 0.2.
void BikeSounds::Landed(float impactSpeed) {
    if (AudioSource* landing = landing_.TryGet())
        landing->PlayOneShot(AudioClips::Load(landingClip),
                             std::clamp(impactSpeed / kHardLanding, 0.2f, 1.0f));
}

}  // namespace engine
