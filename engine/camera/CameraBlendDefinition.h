#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/EaseCurve.h"

namespace engine {

// How a brain moves from one live virtual camera to the next: a cut (no duration) or an
// eased blend over some seconds of the brain's clock.
struct CameraBlendDefinition {
    EaseCurve ease = EaseCurve::EaseInOut;
    float duration = 2;  // seconds; 0 or less is a cut

    static CameraBlendDefinition Cut() { return {EaseCurve::Linear, 0}; }
    bool isCut() const { return duration <= 0; }
};

// A blend for one pair of cameras, named by their objects; "*" stands for any camera.
struct CustomBlend {
    static constexpr const char* anyCamera = "*";
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

// The blend between two cameras: the first custom blend naming both, else one naming the
// outgoing camera with "*" as the incoming, else "*" to the incoming, else the default.
const CameraBlendDefinition& FindBlend(const std::vector<CustomBlend>& custom,
                                       const CameraBlendDefinition& fallback, std::string_view from,
                                       std::string_view to);

}  // namespace engine
