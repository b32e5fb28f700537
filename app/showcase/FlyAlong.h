#pragma once

#include <memory>

#include "app/showcase/CoursePath.h"
#include "engine/core/Component.h"

namespace showcase {

// Moves its object along a course path at a steady speed. A rider sits on the track facing
// along it; a camera trails behind and above and looks ahead of the rider.
class FlyAlong : public engine::Component {
public:
    struct Settings {
        float speed = 22;     // metres per second
        float start = 0;      // metres along the path
        float height = 0.9f;  // above the track
        float behind = 0;     // metres back along the path (a trailing camera)
        float lookAhead = 0;  // 0: face along the track; else look at this far ahead
        float lookHeight = 1.2f;
    };
    FlyAlong(std::shared_ptr<const CoursePath> path, Settings settings)
        : path_(std::move(path)), settings_(settings), travelled_(settings.start) {}

    void Start() override { Place(); }
    void LateUpdate() override;

private:
    void Place();

    std::shared_ptr<const CoursePath> path_;
    Settings settings_;
    float travelled_;
};

}  // namespace showcase
