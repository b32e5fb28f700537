#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/vehicle/WheelSuspension.h"

namespace engine {

class JsonReader;

// Everything that makes one bike ride as it does, read from its content file
// (Vehicles/<template>.json; the format is in assets/Resources/Vehicles/README.md). Lengths
// in metres, masses in kilograms, forces in newtons, angles in degrees, rates per second.
struct BikeTuning {
    struct Chassis {
        float mass = 200;
        // Inside the chassis box: the world's continuous collision sweeps a sphere around it.
        Vector3 centerOfMass{0, 0.6f, 0};
        Vector3 inertia{60, 55, 18};  // about its right, up and forward axes, kg·m²
        Vector3 colliderCenter{0, 0.8f, 0};
        Vector3 colliderSize{0.5f, 0.8f, 1.9f};
        float angularDrag = 0.05f;
    };
    struct Wheels {
        float radius = 0.33f;
        float halfTrack = 0.3f;  // probes this far left and right of the centre line
        float frontAxle = 0.7f;  // along the bike's forward axis from its origin
        float rearAxle = -0.7f;
        float mountHeight = 0.43f;  // the top of the travel, above the bike's origin
        float probeRadius = 0.1f;   // the probes are swept spheres, so edges and gaps hold
        WheelSuspension suspension;
        // With automatic damping, the damper follows the spring at this share of critical.
        float dampingRatio = 0.6f;
        // Past its travel a wheel stops the chassis dead and eases it back out at this rate
        // (per second, of the overshoot).
        float bumpRecovery = 10;
        // The most a spring pushes, in quarters of the bike's weight.
        float springLimit = 3;
    };
    struct Engine {
        float topSpeedKmh = 160;
        float driveForce = 2400;  // at a standstill; fades to nothing at the top speed
        float curveExponent = 4;  // drive = force × (1 − (speed / top speed)^exponent)
        float reverseForce = 900;
        float reverseTopSpeedKmh = 15;
        float coastDeceleration = 0.6f;  // m/s² with neither throttle nor brake
        // The top of each gear's speed band, as a share of the top speed, lowest first.
        std::vector<float> gears{0.16f, 0.31f, 0.46f, 0.62f, 0.8f, 1.0f};
        float idleRpm = 1200;
        float redlineRpm = 9500;
    };
    struct Brakes {
        float deceleration = 9;           // m/s² at full brake
        float handbrakeDeceleration = 3;  // m/s² at full handbrake
    };
    struct Handling {
        float grip = 1.6f;                   // tyre friction: the most the road can push, per g
        float handbrakeSideResponse = 1.5f;  // how fast the sideways slide dies with the
                                             // handbrake on (without it: at once)
        float steerAngle = 30;               // at a standstill
        float highSpeedSteerAngle = 5;       // at the top speed
        float yawResponse = 8;               // how fast the bike takes up the steered turn
        float handbrakeYawBoost = 1.6f;      // the turn tightens this much on the handbrake
        float maxLean = 45;
        float leanSmoothing = 0.12f;  // seconds
        float downForce = 8;          // N per m/s of speed, pressing the bike to the road
    };
    struct Balance {
        // The upright controller about the bike's forward axis, as angular acceleration per
        // radian of roll and per rad/s of roll rate. Pitch is never held: flips stay possible.
        float uprightStiffness = 150;
        float uprightDamping = 25;
        float airUprightStiffness = 25;
        float airUprightDamping = 8;
        // Throttle lifts the front as if the weight sat this high, and braking the rear.
        float wheelieHeight = 0.45f;
        float stoppieHeight = 0.4f;
        float wheelieLimit = 25;  // either lift fades out at this pitch
        float pitchDamping = 4;   // per second, on the road
    };
    struct Air {
        float pitchRate = 3.5f;  // rad/s at full throttle (nose up) or full brake (nose down)
        float pitchResponse = 4;
        float yawRate = 1.2f;  // rad/s at full steering
        // With no pitch input, the nose is eased towards the ground below within this distance.
        float landingAssist = 12;
        float landingAssistDistance = 4;
    };
    struct Nitrous {
        float tank = 100;
        float consumptionRate = 25;  // per second of boosting
        float regenRate = 0;         // per second once three seconds have passed unboosted
        float speedMultiplier = 1.5f;
        float topSpeedGain = 0.15f;  // share of top speed added at full boost
    };
    struct Sound {
        float idlePitch = 0.7f;
        float redlinePitch = 2.0f;
    };
    // What the bike is said to do, checked by measurement on flat ground: the garage's
    // statistics are computed from these figures (BikeStatistics).
    struct Declared {
        float topSpeedKmh = 0;
        float zeroTo100Seconds = 0;
        float brakingDistance100m = 0;  // from 100 km/h to a standstill at full brake
        float nitrousSeconds = 0;       // of boost from a full tank
    };

    std::string name;  // the file's name: the vehicle template it belongs to
    Chassis chassis;
    Wheels wheels;
    Engine engine;
    Brakes brakes;
    Handling handling;
    Balance balance;
    Air air;
    Nitrous nitrous;
    Sound sound;
    Declared declared;

    float wheelbase() const { return wheels.frontAxle - wheels.rearAxle; }
    float topSpeed() const { return engine.topSpeedKmh / 3.6f; }  // m/s

    // Reads Vehicles/<name>. Faults are logged with the file, the place and what was
    // expected, and give none.
    static std::optional<BikeTuning> Load(std::string_view name);
    // Reads one tuning document; faults are recorded on the reader (Ok, Errors).
    static BikeTuning Read(const JsonReader& root);
};

}  // namespace engine
