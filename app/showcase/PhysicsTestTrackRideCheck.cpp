#include "app/showcase/PhysicsTestTrackRideCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "app/showcase/CoursePath.h"
#include "app/showcase/PhysicsTestTrack.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/BikeController.h"

namespace showcase {
namespace {

using engine::Vector3;
using Layout = PhysicsTestTrackLayout;

// Past the deck's edge by more than this (m) the bike is off the course; so it is this far
// below the deck's top.
constexpr float kEdgeMargin = 0.3f;
constexpr float kBelowDeck = 1.5f;
// Seconds on the ground past the gap before braking.
constexpr double kLanded = 0.15;
// The rider aims at a point this far ahead along the centre line (m, plus 0.4 s of travel),
// turning fully at this many degrees off it.
constexpr float kAimAhead = 8;
constexpr float kFullSteerDegrees = 15;

}  // namespace

PhysicsTestTrackRideCheck::PhysicsTestTrackRideCheck(std::shared_ptr<const CoursePath> lap)
    : lap_(std::move(lap)) {}

void PhysicsTestTrackRideCheck::Start() {
    auto* bike = GetComponent<engine::BikeController>();
    if (!bike || !bike->body()) {
        Finish(false, "no bike to ride");
        return;
    }
    bike->SetExternalInput(true);
    bike->SetExternalControl({});
    // Poses are read from the object, as drawn: until the first physics step the body still
    // reads where the bike was made, before the scene put it at the start.
    last_ = bike->transform().position();
    along_ = Layout::NearestDistance(*lap_, last_, Layout::startDistance, 20);
    stageStart_ = engine::Time::time();
    engine::Log::Info("ride check: riding the front straight");
}

float PhysicsTestTrackRideCheck::Steering(const engine::BikeController& bike) const {
    if (!bike.isGrounded()) return 0;  // in the air steering yaws the bike: leave it be
    const float ahead = kAimAhead + bike.state().speed * 0.4f;
    const Vector3 aim = lap_->At(along_ + ahead).position;
    const Vector3 local =
        bike.transform().InverseTransformDirection(aim - bike.transform().position());
    const float off = std::atan2(local.x, local.z) * engine::Math::Rad2Deg;
    return std::clamp(off / kFullSteerDegrees, -1.0f, 1.0f);
}

void PhysicsTestTrackRideCheck::Measure(engine::BikeController& bike) {
    const engine::Rigidbody& body = *bike.body();
    const Vector3 at = bike.transform().position();
    distance_ += glm::length(at - last_);
    last_ = at;
    along_ = Layout::NearestDistance(*lap_, at, along_, 10);
    topKmh_ = std::max(topKmh_, glm::length(body.velocity()) * 3.6f);
    longestFlight_ = std::max(longestFlight_, bike.state().airTime);

    const CoursePath::Pose road = lap_->At(along_);
    const Vector3 right = bike.transform().right();
    const Vector3 up = bike.transform().up();
    const float roll =
        std::asin(std::clamp(glm::dot(right, road.up), -1.0f, 1.0f)) * engine::Math::Rad2Deg;
    largestRoll_ = std::max(largestRoll_, std::abs(roll));

    const Vector3 fromCentre = at - road.position;
    const float across = std::abs(glm::dot(fromCentre, road.right));
    const float above = glm::dot(fromCentre, road.up) - Layout::deckThickness * 0.5f;
    const float tipped =
        std::acos(std::clamp(glm::dot(up, road.up), -1.0f, 1.0f)) * engine::Math::Rad2Deg;
    if (tipped > fallenOverDegrees)
        Finish(false, "the bike fell over (" + std::to_string(int(tipped)) + " degrees)");
    else if (across > Layout::deckWidth * 0.5f + kEdgeMargin)
        Finish(false, "the bike left the course over its edge");
    else if (above < -kBelowDeck)
        Finish(false, "the bike fell off the course");
}

void PhysicsTestTrackRideCheck::Update() {
    if (stage_ == Stage::Done) return;
    auto* bike = GetComponent<engine::BikeController>();
    if (!bike || !bike->body()) {
        Finish(false, "the bike is gone");
        return;
    }
    Measure(*bike);
    if (stage_ == Stage::Done) return;
    const double now = engine::Time::time();
    const double inStage = now - stageStart_;
    auto next = [&](Stage stage) {
        stage_ = stage;
        stageStart_ = now;
    };
    if (now > timeLimit) {
        Finish(false, "the ride took too long");
        return;
    }
    switch (stage_) {
        case Stage::Settle:
            if (inStage >= settleSeconds) next(Stage::Ride);
            break;
        case Stage::Ride:
            bike->SetExternalControl({.throttle = throttle, .steering = Steering(*bike)});
            if (!bike->isGrounded()) stageStart_ = now;  // on the ground since
            if (along_ > Layout::landing && bike->isGrounded() && inStage >= kLanded) {
                engine::Log::Info("ride check: landed " + std::to_string(int(along_)) +
                                  " m along the lap, braking");
                next(Stage::Brake);
            }
            break;
        case Stage::Brake:
            bike->SetExternalControl({.brake = 1, .steering = Steering(*bike)});
            if (bike->state().forwardSpeed <= 0.3f) {
                bike->SetExternalControl({});
                engine::Log::Info("ride check: stopped " + std::to_string(int(along_)) +
                                  " m along the lap");
                next(Stage::Rest);
            }
            break;
        case Stage::Rest:
            if (inStage >= restSeconds) Finish(true, "");
            break;
        case Stage::Done:
            break;
    }
}

void PhysicsTestTrackRideCheck::Finish(bool passed, const std::string& why) {
    if (stage_ == Stage::Done) return;
    stage_ = Stage::Done;
    char figures[160];
    std::snprintf(figures, sizeof figures,
                  "%.0f m ridden, top speed %.1f km/h, largest roll %.3f degrees, longest "
                  "flight %.2f s",
                  distance_, topKmh_, largestRoll_, longestFlight_);
    if (passed) {
        engine::Log::Info(std::string("ride check passed: ") + figures);
    } else {
        engine::Log::Error("ride check FAILED: " + why + "; " + figures);
    }
    engine::Application::Quit(passed ? 0 : 1);
}

void PhysicsTestTrackRideCheck::OnApplicationQuit() {
    // The run's own limit came first: a ride that never finished has not passed.
    if (stage_ != Stage::Done) Finish(false, "the run ended before the ride did");
}

}  // namespace showcase
