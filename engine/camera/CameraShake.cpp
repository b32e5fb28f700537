/*
 * Keeps a list of running shakes and adds their summed waves to the camera state it is handed.
 * Shake adds an entry, Impulse calls Shake on each registered component with a strength that falls
 * with distance, and Apply offsets the state, ages the entries and drops those that are over.
 * Components register in CameraWorld while enabled, which is how Impulse finds them.
 */
#include "engine/camera/CameraShake.h"

#include <cmath>

#include "engine/camera/CameraWorld.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Fades by the square of the time left: 1 at age 0, 0.25 halfway, 0 from the end on. It divides by
// duration, so Shake turns away durations of zero or less.
float Envelope(float age, float duration) {
    float left = 1 - age / duration;
    return left > 0 ? left * left : 0;
}

// Two waves whose rates never line up, per axis, so the tremble does not look periodic.
float Wave(float t, int axis, float phase) {
    const float a = float(axis);
    return 0.65f * std::sin(t * (1.0f + 0.173f * a) + phase + 1.7f * a) +
           0.35f * std::sin(t * (2.31f + 0.119f * a) + 2.3f * phase + 0.9f * a);
}

}  // namespace

void CameraShake::Shake(float strength, float duration) {
    if (strength <= 0 || duration <= 0) return;
    // A golden-ratio step keeps successive shakes' phases well apart.
    float phase = std::fmod(float(count_++) * 0.618034f, 1.0f) * kTwoPi;
    shakes_.push_back({strength, duration, 0, phase});
}

void CameraShake::Impulse(const Vector3& origin, float strength, float duration, float radius) {
    if (radius <= 0) return;
    for (CameraShake* shake : CameraWorld::Get().shakes.items()) {
        float distance = Math::Distance(shake->transform().position(), origin);
        // With radius 8, a distance of 2 gives 1, 5 gives 0.5, and 8 or more gives 0, which Shake
        // then ignores.
        float falloff = 1 - Math::Clamp01((distance - radius * 0.25f) / (radius * 0.75f));
        shake->Shake(strength * falloff, duration);
    }
}

float CameraShake::Strength() const {
    float sum = 0;
    for (const Active& s : shakes_) sum += s.strength * Envelope(s.age, s.duration);
    return sum;
}

void CameraShake::Apply(CameraState& state, float deltaTime) {
    Vector3 move(0, 0, 0), turn(0, 0, 0);
    for (const Active& s : shakes_) {
        float amount = s.strength * Envelope(s.age, s.duration);
        float t = s.age * frequency * kTwoPi;
        for (int axis = 0; axis < 3; ++axis) {
            move[axis] += amount * positionAmplitude * Wave(t, axis, s.phase);
            turn[axis] += amount * rotationAmplitude * Wave(t, axis + 3, s.phase);
        }
    }
    if (!shakes_.empty()) {
        // The offset is along the camera's own axes, so it has to use the rotation before the turn
        // is added.
        state.position += state.rotation * move;
        state.rotation = state.rotation * Math::Euler(turn);
    }
    // Ageing comes after the offset, so a new shake is applied once at age 0, its full strength.
    for (Active& s : shakes_) s.age += deltaTime;
    std::erase_if(shakes_, [](const Active& s) { return s.age >= s.duration; });
}

void CameraShake::OnEnable() {
    CameraWorld::Get().shakes.Add(*this);
}

void CameraShake::OnDisable() {
    CameraWorld::Get().shakes.Remove(*this);
    shakes_.clear();
}

}  // namespace engine
