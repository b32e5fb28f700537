/*
 * Turns a vehicle's figures into a name label and four bars that move frame by frame. PresentStats
 * starts a C_RunSliders routine per bar and keeps the handles, so the next call can stop them
 * before it starts new ones.
 */
#include "game/ui/menus/SpecificationPanelUI.h"

#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/menus/SpecItemUI.h"

using namespace engine;

void SpecificationPanelUI::PresentStats(const VehicleProperties::VehicleData& vd) {
    // Left running, an old routine would pull the same bar towards the previous bike's value.
    for (const RoutineHandle& bar : running_) StopRoutine(bar);
    running_.clear();
    if (Text* name = text_VehicleName.TryGet()) name->SetText(vd.name);
    const std::pair<const Ref<SpecItemUI>&, float> bars[] = {
        {spec_Power, float(vd.power) / 100.0f},
        {spec_Fuel, float(vd.fuel) / 100.0f},
        {spec_Brake, float(vd.brake) / 100.0f},
        {spec_Accel, float(vd.acceleration) / 100.0f},
    };
    for (const auto& [item, to] : bars)
        if (SpecItemUI* bar = item.TryGet())
            running_.push_back(StartRoutine(C_RunSliders(bar->image_Fill, to)));
}

Routine SpecificationPanelUI::C_RunSliders(Ref<Image> fill, float to) {
    // A bar that goes away ends its run.
    while (Image* image = fill.TryGet()) {
        if (image->fillAmount == to) {
            image->SetFillAmount(to);
            co_return;
        }
        // With a speed of 10 and a 0.02 s frame the step is 0.2, so a bar going from 0 to 0.5
        // passes 0.2 and 0.4. MoveTowards then returns the target itself, which lets the exact
        // comparison above end the loop.
        image->SetFillAmount(
            Math::MoveTowards(image->fillAmount, to, sliderSpeed * Time::deltaTime()));
        co_await NextFrame();
    }
}
