#pragma once

namespace engine {

// Shapes of motion from 0 to 1, shared by camera blends and timeline keys. (The UI's tweens
// have their own, larger set in engine/ui; the camera does not depend on the UI.)
enum class EaseCurve {
    Linear,
    EaseIn,     // starts slowly
    EaseOut,    // ends slowly
    EaseInOut,  // starts and ends slowly
    Step,       // holds the start until the very end
};

// The eased fraction for a linear progress t (clamped to 0..1); 0 at 0 and 1 at 1 for every
// curve.
float Eased(EaseCurve curve, float t);

}  // namespace engine
