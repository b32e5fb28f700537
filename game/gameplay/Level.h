#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FinishPoint;
class StartingPoint;

// Marks a course with its start and finish markers. Nothing reads it during a run; level
// tools and builders use it to find a course's ends.
class Level : public engine::Component {
public:
    engine::Ref<StartingPoint> startingPoint;
    engine::Ref<FinishPoint> finishPoint;

    // Takes the first active StartingPoint and FinishPoint below this object.
    void FindPoints();
};
