/*
 * Holds the one RenderWorld of the process, built on the first call to Get().
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

RenderWorld& RenderWorld::Get() {
    static RenderWorld world;
    return world;
}

}  // namespace engine
