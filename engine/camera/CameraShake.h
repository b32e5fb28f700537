#pragma once

#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"

namespace engine {

// Trembles the picture of the brain on the same object, for landings and explosions. Each
// shake dies away over its duration; several add up. The tremble is a fixed mix of waves,
// so a run shakes the same way every time. It moves the picture only: the brain's state,
// and so its blends, stay as they were.
class CameraShake : public Component {
public:
    float positionAmplitude = 0.25f;  // metres at strength 1
    float rotationAmplitude = 1.5f;   // degrees at strength 1
    float frequency = 11;             // trembles a second

    // A shake of this strength (1: a hard landing) that fades out over duration seconds.
    void Shake(float strength, float duration);
    // Shakes every enabled CameraShake by its object's distance from origin: full strength
    // within a quarter of radius, fading to nothing at radius.
    static void Impulse(const Vector3& origin, float strength, float duration, float radius);
    bool isShaking() const { return !shakes_.empty(); }
    // The strength of the shakes now, before their wave (0: still).
    float Strength() const;

    // Offsets the picture by the shakes as they are now, then moves them on by deltaTime;
    // the brain calls it when it writes its camera.
    void Apply(CameraState& state, float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Active {
        float strength;
        float duration;
        float age;
        float phase;  // where in the wave it starts, so two shakes differ
    };

    std::vector<Active> shakes_;
    std::uint32_t count_ = 0;
};

}  // namespace engine
