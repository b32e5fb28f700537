#pragma once

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}

namespace showcase {

class CoursePath;

// The shape of the physics test track's lap, shared by the builder and the ride check.
// The lap starts at the foot of the front straight, which runs 320 m along +Z; distances
// are metres along the lap's centre line.
struct PhysicsTestTrackLayout {
    static constexpr float deckWidth = 8;
    static constexpr float deckThickness = 0.6f;
    static constexpr float startDistance = 10;  // where the bike waits
    // The ramp on the front straight, and the gap from its lip to the landing.
    static constexpr float rampStart = 170, rampLength = 12, gap = 28;
    static constexpr float landing = rampStart + rampLength + gap;

    static std::shared_ptr<const CoursePath> Lap();
    // The distance along the lap of the centre-line point nearest to point, looked for
    // within reach metres of guess.
    static float NearestDistance(const CoursePath& lap, const engine::Vector3& point, float guess,
                                 float reach);
};

// A floating test course for the bike's physics, 60 m up in a hazy sky: a closed lap of
// about 1.7 km with a front straight (a trigger pad that logs each pass, a row of bumps, a
// ramp with a 28 m gap after it), a banked curve, a back straight over a narrow beam,
// through a loop (the bike's path follower carries it round) and past a stack of barrels
// that fall when hit, and a second banked curve home. A chase camera follows the bike.
//
// Ride it with the keyboard (arrows or WASD, Space nitrous, Shift handbrake), a gamepad, or
// the on-screen controls: the scene switches the control type to Mobile, and M steps
// through the mobile modes. R, or falling off, puts the bike back at the start; 1 to 6 put
// it at the start or before the bumps, the banked curve, the beam, the loop, the barrels.
//
// With SKYSTUNT_RIDE_CHECK=1 in the environment a scripted rider takes the bike instead
// (PhysicsTestTrackRideCheck) and the run's exit status says whether the ride went well.
void BuildPhysicsTestTrack(engine::Scene& scene);

}  // namespace showcase
