#pragma once

#include "engine/ui/TweenAnimation.h"

namespace engine {

// Fades the object: its canvas group's alpha (the whole panel) when it has one, else its
// graphic's colour alpha.
class TweenFade : public TweenAnimation {
public:
    float from = 0;
    float to = 1;

protected:
    void Apply(float t) override;
};

}  // namespace engine
