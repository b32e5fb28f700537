#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

// Where a run starts (its object is tagged "StartPoint"). Its collider keeps the on-foot
// rider at the start; the controller switches that collider's object off once the rider is
// on the bike.
class StartingPoint : public engine::Component {
public:
    engine::Ref<engine::Collider> colliderForCharacter;
};
