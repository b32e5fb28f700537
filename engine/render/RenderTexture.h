#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

// A picture a camera renders into (a bike in the garage, a course preview), which
// materials and the 2D batch then draw like any texture. The GPU side is made on first use.
class RenderTexture {
public:
    // Sizes are clamped to 1..4096.
    RenderTexture(int width, int height);

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
