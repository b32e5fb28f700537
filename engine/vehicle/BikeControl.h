#pragma once

namespace engine {

// What whoever rides the bike asks of it: the player's devices, an autopilot, a replay. Every
// driver fills this one struct, so the bike's step cannot tell them apart and a recorded run
// replays exactly.
struct BikeControl {
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1; held at a standstill it backs the bike up
    float steering = 0;   // -1 full left .. 1 full right
    float handbrake = 0;  // 0..1; locks the rear wheel, so the tail slides out
    float boost = 0;      // 0..1, nitrous

    // Every value is a finite number (a NaN would poison the body it is fed to).
    bool IsFinite() const;
    // Each value clamped into its range.
    BikeControl Clamped() const;

    friend bool operator==(const BikeControl&, const BikeControl&) = default;
};

}  // namespace engine
