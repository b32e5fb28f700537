#pragma once

#include "engine/core/Math.h"
#include "engine/ui/TweenAnimation.h"

namespace engine {

// Scales the object (its Transform, so its children scale with it): a panel popping open.
class TweenScale : public TweenAnimation {
public:
    Vector3 from{0, 0, 1};
    Vector3 to{1, 1, 1};

protected:
    void Apply(float t) override;
};

}  // namespace engine
