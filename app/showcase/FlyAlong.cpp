/*
 * Advances a distance along the path on each LateUpdate and sets the transform from the poses
 * found there.
 */
#include "app/showcase/FlyAlong.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace showcase {

void FlyAlong::LateUpdate() {
    travelled_ += settings_.speed * engine::Time::deltaTime();
    Place();
}

void FlyAlong::Place() {
    // This distance can be negative near the start; At wraps it onto the end of the lap.
    CoursePath::Pose at = path_->At(travelled_ - settings_.behind);
    engine::Vector3 position = at.position + at.up * settings_.height;
    if (settings_.lookAhead <= 0) {
        transform().SetPositionAndRotation(position, at.rotation);
        return;
    }
    CoursePath::Pose target = path_->At(travelled_ + settings_.lookAhead);
    engine::Vector3 look = target.position + target.up * settings_.lookHeight;
    // Up comes from the object's own spot, not the target's, so the view rolls with the bank
    // there.
    transform().SetPositionAndRotation(position,
                                       engine::Math::LookRotation(look - position, at.up));
}

}  // namespace showcase
