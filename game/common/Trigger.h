#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

// Turns contacts of its trigger volume with tagged objects into events that content binds
// to: a collider counts when its root object carries tagToDetect, or its own object one of
// otherTagsToDetect. Entries of a collider named "Detector" (the bike's probe for trigger
// zones) are ignored; its stays and exits still count.
class Trigger : public engine::Component {
public:
    struct Events {
        engine::Event<> onTriggerEnter;
        engine::Event<> onTriggerStay;
        engine::Event<> onTriggerExit;
    };

    std::string tagToDetect = "Player";
    std::vector<std::string> otherTagsToDetect;
    Events events;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Detects(engine::Collider& other) const;
};
