#pragma once

#include "engine/core/Math.h"

namespace engine {

class Transform;

// Bends a limb of two bones (hip, knee, ankle; shoulder, elbow, wrist) so that its end
// reaches a target: the upper and middle joints turn, the bones keep their lengths. A target
// out of reach gets the limb stretched straight towards it; one too close gets it folded as
// far as it goes. The middle joint moves towards bendDirection (world space); with
// keepAnimatedBend it stays in the limb's animated plane instead, unless the limb is held
// straight and that plane is undefined.
class TwoBoneIk {
public:
    static void Solve(Transform& upper, Transform& middle, Transform& end, const Vector3& target,
                      const Vector3& bendDirection, bool keepAnimatedBend);
};

}  // namespace engine
