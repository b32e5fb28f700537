/*
 * Wraps a GPU-only texture with clamped sides: asking for 0 x 5000 gives 1 x 4096.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : texture_(new Texture(Texture::GpuOnly{}, std::clamp(width, 1, 4096),
                           std::clamp(height, 1, 4096))) {
    texture_->name = "RenderTexture";
}

}  // namespace engine
