#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class BikeController;
class Camera;
class ChaseCamera;
class Transform;

// A bike's chase camera. Attach gives a bike one in one call: a "Chase Camera" object with
// a ChaseCamera shot placed for a rider (behind, above, looking a little ahead) that
// follows the bike's camera target (its root when it has none), and this component, which
// keeps the shot on the bike and widens its lens while nitrous burns (the tank or the
// manual nitrous going down). The shot needs a
// camera brain to be seen: pass the scene's camera and it gets one if it has none.
//
// The bike is held by a handle: once it is gone the shot holds where it was. SetBike moves
// the shot to another bike (a respawn, the garage's next bike).
class BikeChaseCamera : public Component {
public:
    // Degrees the field of view widens by while the nitrous burns, eased in and out over
    // boostEase seconds.
    float boostWidening = 12;
    float boostEase = 0.35f;

    static ChaseCamera& Attach(BikeController& bike, Camera* camera = nullptr,
                               Transform* parent = nullptr);

    void SetBike(BikeController* bike);
    BikeController* bike() const { return bike_.TryGet(); }
    // The field of view without the boost; the shot's lens is set from it every frame.
    float baseFieldOfView() const { return baseFieldOfView_; }
    void SetBaseFieldOfView(float degrees);

    void LateUpdate() override;

private:
    void Follow();

    bool Burning(const BikeController& bike);

    Ref<BikeController> bike_;
    float baseFieldOfView_ = 60;
    float widening_ = 0;
    float lastNitrous_ = 0;
    float lastManualNitrous_ = 0;
    double lastBurn_ = -1e9;
};

}  // namespace engine
