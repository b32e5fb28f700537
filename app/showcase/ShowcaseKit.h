#pragma once

#include <memory>

#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "game/level/CourseKit.h"

namespace engine {
class Transform;
}

namespace showcase {

// The course kit of the levels plus the showcases' own bike and rider, assembled from
// primitives.
struct ShowcaseKit : CourseKit {
    ShowcaseKit();

    std::shared_ptr<const engine::Mesh> wheel;
    std::shared_ptr<engine::Material> bikeRed, bikeDark, chrome, riderSuit, helmet;

    // A bike and its rider: the frame and the rider under frame (its origin at the axles'
    // height, midway between them, facing +Z), a wheel at the origin of each wheel's own
    // transform (so a controller can spin, steer and spring them).
    void BikeFigure(engine::Transform& frame, engine::Transform& frontWheel,
                    engine::Transform& rearWheel) const;
    // The same on fixed axles: wheels that only ride along.
    void BikeFigure(engine::Transform& bike) const;
};

}  // namespace showcase
