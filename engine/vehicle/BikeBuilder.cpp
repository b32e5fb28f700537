/*
 * Creates the bike's root object, sizes its box collider from the tuning, hangs empty pivots under
 * it and hands those to the controller it returns. The wheels are children of the lean pivot, so
 * leaning carries them along, while the camera target hangs from the root and stays out of the
 * lean.
 */
#include "engine/vehicle/BikeBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/BikeController.h"
#include "engine/vehicle/BikeTuning.h"
#include "engine/vehicle/PathFollower.h"

namespace engine {

BikeController& BikeBuilder::Build(const BikeTuning& tuning, const std::string& name,
                                   Transform* parent) {
    GameObject& bike = GameObject::Create(name, parent);
    Rigidbody& body = bike.AddComponent<Rigidbody>();
    body.SetDrag(riddenDrag);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    BoxCollider& chassis = bike.AddComponent<BoxCollider>();
    chassis.SetCenter(tuning.chassis.colliderCenter);
    chassis.SetSize(tuning.chassis.colliderSize);

    Transform& lean = GameObject::Create("Lean Pivot", &bike.transform()).transform();
    Transform& front = GameObject::Create("Front Wheel", &lean).transform();
    Transform& rear = GameObject::Create("Rear Wheel", &lean).transform();
    Transform& camera = GameObject::Create("Camera Target", &bike.transform()).transform();
    // Level with the top of the chassis box: a centre at 0.6 and a height of 0.8 put it at 0.6 +
    // 0.4 = 1.0.
    camera.SetLocalPosition(
        {0, tuning.chassis.colliderCenter.y + tuning.chassis.colliderSize.y / 2, 0});

    BikeController& controller = bike.AddComponent<BikeController>();
    controller.SetTuning(tuning);
    controller.SetLeanPivot(&lean);
    controller.SetWheelPivots(&front, &rear);
    controller.SetCameraTarget(&camera);
    bike.AddComponent<PathFollower>();
    return controller;
}

}  // namespace engine
