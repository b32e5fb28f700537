/*
 * Builds a chase shot for a bike, then keeps its target and lens up to date. Attach sets up the
 * shot and adds the component that holds the bike; from then on LateUpdate refreshes the followed
 * transform, asks Burning whether nitrous is being spent and eases the extra lens width towards
 * the answer. The nitrous amounts seen last are shared by Burning, which looks for a drop in them,
 * and SetBike, which resets them for the new bike.
 */
#include "engine/vehicle/BikeChaseCamera.h"

#include <cmath>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ChaseCamera.h"
#include "engine/camera/Damping.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/BikeController.h"

namespace engine {
namespace {

// A rider's chase: close enough to read the lean, high enough to see the road past the
// helmet, looking at the rider's back rather than the ground under the bike.
constexpr float kDistance = 5.5f;
constexpr float kHeight = 1.9f;
constexpr float kLookHeight = 0.5f;
constexpr float kFieldOfView = 62;
constexpr float kFarClip = 1500;
// Frames between physics steps see the tank unchanged: a burn counts for this long (s).
constexpr double kBurnHold = 0.1;

}  // namespace

ChaseCamera& BikeChaseCamera::Attach(BikeController& bike, Camera* camera, Transform* parent) {
    GameObject& shot = GameObject::Create("Chase Camera", parent);
    ChaseCamera& chase = shot.AddComponent<ChaseCamera>();
    chase.distance = kDistance;
    chase.height = kHeight;
    chase.lookHeight = kLookHeight;
    chase.lens.fieldOfView = kFieldOfView;
    chase.lens.farClipPlane = kFarClip;
    BikeChaseCamera& hook = shot.AddComponent<BikeChaseCamera>();
    // LateUpdate rewrites the lens from the component's base value, which starts at 60, so without
    // this call the shot would lose its own 62.
    hook.SetBaseFieldOfView(kFieldOfView);
    // Needs the ChaseCamera already on the object, because SetBike looks it up there to set its
    // target.
    hook.SetBike(&bike);
    if (camera && !camera->GetComponent<CameraBrain>())
        camera->gameObject().AddComponent<CameraBrain>();
    return chase;
}

// A drop in either amount stamps the time, while a refill just moves the remembered amount. With a
// drop seen at 10.00 s, calls up to 10.10 s still answer true.
bool BikeChaseCamera::Burning(const BikeController& bike) {
    if (bike.nitrous() < lastNitrous_ || bike.manualNitrous() < lastManualNitrous_)
        lastBurn_ = Time::time();
    lastNitrous_ = bike.nitrous();
    lastManualNitrous_ = bike.manualNitrous();
    return Time::time() - lastBurn_ <= kBurnHold;
}

void BikeChaseCamera::SetBike(BikeController* bike) {
    bike_ = bike;
    if (bike) {
        // Without this, going from a bike with 80 nitrous to one with 50 would read as a burn and
        // widen the lens.
        lastNitrous_ = bike->nitrous();
        lastManualNitrous_ = bike->manualNitrous();
    }
    Follow();
    // Comes after Follow so the shot already has its new target when it is told of the jump.
    if (auto* chase = GetComponent<ChaseCamera>()) chase->OnTargetObjectWarped();
}

void BikeChaseCamera::SetBaseFieldOfView(float degrees) {
    // NaN, infinity and both end values are refused, and the previous angle stays.
    if (!std::isfinite(degrees) || degrees <= 0 || degrees >= 180) {
        Log::Error("BikeChaseCamera.SetBaseFieldOfView: refused " + std::to_string(degrees));
        return;
    }
    baseFieldOfView_ = degrees;
}

void BikeChaseCamera::Follow() {
    auto* chase = GetComponent<ChaseCamera>();
    BikeController* bike = bike_.TryGet();
    if (!chase || !bike) return;
    Transform* target = bike->cameraTarget();
    chase->follow = target ? target : &bike->transform();
}

void BikeChaseCamera::LateUpdate() {
    auto* chase = GetComponent<ChaseCamera>();
    BikeController* bike = bike_.TryGet();
    if (!chase || !bike) return;
    Follow();
    const float target = Burning(*bike) ? boostWidening : 0.0f;
    // Eases from the current width, so a burn that ends halfway narrows from there without a jump.
    widening_ = Damping::Value(widening_, target, boostEase, Time::deltaTime());
    chase->lens.fieldOfView = baseFieldOfView_ + widening_;
}

}  // namespace engine
