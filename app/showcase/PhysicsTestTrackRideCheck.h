#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class BikeController;
}

namespace showcase {

class CoursePath;

// A scripted rider for the physics test track, on the bike's object: it waits a second
// for the bike to settle, rides the front straight at 90% throttle keeping to the middle
// (over the bumps, up the ramp and across the gap), brakes once it has landed, and rests
// two seconds at a standstill. It logs the distance ridden, the top speed and the largest
// roll off the road's plane, then quits with status 0; it quits with 1 as soon as the bike
// falls over (tipped more than 60 degrees off the road) or leaves the course (off the
// deck's edge, or below it), and when the run ends before the ride does.
class PhysicsTestTrackRideCheck : public engine::Component {
public:
    static constexpr float throttle = 0.9f;
    static constexpr double settleSeconds = 1, restSeconds = 2, timeLimit = 28;
    static constexpr float fallenOverDegrees = 60;

    explicit PhysicsTestTrackRideCheck(std::shared_ptr<const CoursePath> lap);

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    enum class Stage { Settle, Ride, Brake, Rest, Done };

    void Measure(engine::BikeController& bike);
    float Steering(const engine::BikeController& bike) const;
    void Finish(bool passed, const std::string& why);

    std::shared_ptr<const CoursePath> lap_;
    Stage stage_ = Stage::Settle;
    double stageStart_ = 0;
    float along_ = 0;     // distance along the lap where the bike is
    float distance_ = 0;  // ridden, metres
    float topKmh_ = 0;
    float largestRoll_ = 0;
    float longestFlight_ = 0;
    engine::Vector3 last_{0, 0, 0};
};

}  // namespace showcase
