#pragma once

#include "engine/ui/UiStyle.h"

namespace engine {

class BikeController;
class MobileControls;
class RectTransform;

// Makes the on-screen controls under a HUD's container (a RectTransform it stretches
// over), in the 1920x1080 units of the canvas, big enough for thumbs:
//
//   Mobile Controls          MobileControls, see-through a little
//     TouchScreen            button_Left, button_Right            bottom left
//     SteeringWheel          Wheel (SteeringWheel, its Rim turns)  bottom left
//     Joystick               Stick (OnScreenStick, its Knob moves) bottom left
//     Pedals                 button_Brake above the steering, button_Gas at the bottom right
//     Actions                button_Nitrous and button_Handbrake beside the gas
//
// bike may be none (set it later with MobileControls::SetBike).
class MobileControlsBuilder {
public:
    static MobileControls& Build(RectTransform& parent, BikeController* bike,
                                 const UiStyle& style = UiStyle::Default());
};

}  // namespace engine
