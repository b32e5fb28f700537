#pragma once

#include "engine/core/Event.h"
#include "engine/vehicle/BikeControl.h"

namespace engine {

// The bike's nitrous: a tank that boosting drains and that slowly refills, plus "manual"
// nitrous granted by boost zones that any full throttle spends. Once per physics step of h
// seconds, in this order:
//
// 1. While boost and throttle are both at least 0.8 and the tank holds more than 1, the
//    tank drains by consumptionRate × h, the refill clock restarts from 0 and onConsumed is
//    raised with what is left.
// 2. Otherwise, once the refill clock has passed 3 s, a tank below 100 refills by
//    regenRate × h; the clock runs on by h in this branch every step.
// 3. The boost input is held at 0 while the tank is below 0.5.
// 4. While throttle is at least 0.8 and the manual amount is above 1, the manual amount
//    drains by consumptionRate × h; once it is 1 or less it is emptied and
//    onManualNitrousEnd raised (once per emptying).
// 5. The drive is multiplied by 1 + boost × speedMultiplier, plus speedMultiplier × throttle
//    while any manual nitrous is left.
class BikeNitrous {
public:
    static constexpr float boostThreshold = 0.8f;
    static constexpr float refillDelay = 3;
    static constexpr float refillCeiling = 100;

    float amount = 0;
    float manualAmount = 0;
    float consumptionRate = 25;
    float regenRate = 0;
    float speedMultiplier = 1.5f;

    Event<float> onConsumed;  // the amount left
    Event<> onManualNitrousEnd;

    // Rules 1 to 5: may clear control.boost (rule 3); returns the drive multiplier.
    float Step(BikeControl& control, float h);
    // Rule 3 alone, for inputs read between steps, so the boost reads as off at once.
    void Gate(BikeControl& control) const;
    float refillClock() const { return refillClock_; }

private:
    float refillClock_ = 0;
};

}  // namespace engine
