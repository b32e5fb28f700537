#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/VehicleProperties.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SpecItemUI;

// The garage's card of the bike on the stand: its name and four bars (power, fuel, brakes,
// acceleration) that run from where they stand to the bike's values, so flicking through
// the bikes reads as the figures changing.
class SpecificationPanelUI : public engine::Component {
public:
    engine::Ref<engine::Text> text_VehicleName;
    engine::Ref<SpecItemUI> spec_Power;
    engine::Ref<SpecItemUI> spec_Fuel;
    engine::Ref<SpecItemUI> spec_Brake;
    engine::Ref<SpecItemUI> spec_Accel;
    float sliderSpeed = 10;  // bar travel a second, in full bars

    // Stops the bars where they are, shows vd's name and runs the bars to its statistics.
    void PresentStats(const VehicleProperties::VehicleData& vd);
    // Moves fill towards to by at most sliderSpeed a second (scaled time) each frame, and
    // lands exactly on it.
    engine::Routine C_RunSliders(engine::Ref<engine::Image> fill, float to);

private:
    std::vector<engine::RoutineHandle> running_;
};
