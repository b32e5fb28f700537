#pragma once

namespace engine {
class Scene;
}

namespace showcase {

// The yardstick for the renderer's speed on any machine: 2,001 unlit cubes of one mesh and
// material (one instanced call), no shadow, no sky, a slowly turning camera. A scene's
// frame time is judged against this one's, measured in the same run.
void BuildBenchReference(engine::Scene& scene);

}  // namespace showcase
