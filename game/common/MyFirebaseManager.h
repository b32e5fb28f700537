#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The analytics hook. No analytics service is linked: an event is written to the log as a
// debug line and goes nowhere else.
class MyFirebaseManager : public engine::Component {
public:
    static inline engine::Ref<MyFirebaseManager> instance;

    // Static, so that a call from a scene without the manager (a scene started directly)
    // still only logs: analytics never affects play.
    static void LogEvent(std::string_view scene, std::string_view logEvent, std::int32_t val);

    // The first manager stays; a later copy removes its own object. It does not survive scene
    // loads by itself.
    void Awake() override;
};
