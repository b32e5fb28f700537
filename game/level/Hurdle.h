#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collision;
}

// A solid obstacle on the course; hitting it only writes a line to the log.
class Hurdle : public engine::Component {
public:
    void Awake() override;
    void OnCollisionEnter(engine::Collision& collision) override;
};
