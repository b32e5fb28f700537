#include "engine/vehicle/BikeNitrous.h"

namespace engine {

float BikeNitrous::Step(BikeControl& control, float h) {
    if (control.boost >= boostThreshold && control.throttle >= boostThreshold && amount > 1) {
        amount -= consumptionRate * h;
        refillClock_ = 0;
        onConsumed.Invoke(amount);
    } else {
        if (amount < refillCeiling && refillClock_ > refillDelay) amount += regenRate * h;
        refillClock_ += h;
    }
    Gate(control);
    if (control.throttle >= boostThreshold && manualAmount > 1) manualAmount -= consumptionRate * h;
    // At exactly 1 nothing would drain it any more, yet it would go on multiplying the
    // drive: that counts as run out too.
    if (manualAmount <= 1 && manualAmount != 0) {
        manualAmount = 0;
        onManualNitrousEnd.Invoke();
    }
    return 1 + control.boost * speedMultiplier +
           (manualAmount > 0 ? speedMultiplier * control.throttle : 0);
}

void BikeNitrous::Gate(BikeControl& control) const {
    if (amount < 0.5f) control.boost = 0;
}

}  // namespace engine
