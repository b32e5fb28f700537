#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CutScene;
class PlayerVehicle;

// The start count-down: a cut scene on the same object plays it; this aims its cameras.
class CountDown : public engine::Component {
public:
    engine::Ref<CutScene> cutScene;

    CutScene* GetCutScene();  // the cut scene of the same object when the field is empty
    void InitCountDown(PlayerVehicle& vehicle);
};
