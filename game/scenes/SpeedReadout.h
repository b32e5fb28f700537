#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The dashboard's speed: the controller writes one read-out ("87 KMH", "198KMH" on a
// scripted path) into a label the player never sees; this shows its number big and its unit
// small beside it, in two labels of their own.
class SpeedReadout : public engine::Component {
public:
    engine::Ref<engine::Text> source;
    engine::Ref<engine::Text> digits;
    engine::Ref<engine::Text> unit;

    // The leading number of a read-out (a sign and digits) and what follows it, trimmed.
    struct Parts {
        std::string number;
        std::string unit;
    };
    static Parts Split(std::string_view readout);

    // After every Update, so it sees what the controller wrote this frame.
    void LateUpdate() override;

private:
    std::string shown_;
};
