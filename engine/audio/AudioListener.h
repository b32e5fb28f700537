#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, on the camera's object: spatial sources are heard from its
// position and orientation. With several enabled, the one enabled last listens; with none,
// the listener stands at the origin looking along +Z.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
