#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Batch2D.h"

namespace engine {

class Texture;

// A picture for an image: a part of a texture (often of the UI atlas), its size in pixels,
// and the border that nine-slicing keeps unstretched (left, bottom, right, top, in pixels).
// The built-in rounded shapes also carry their corner radius, so a shine sweep can stay
// inside the rounded corners, and a fading twin of the same shape for two-colour gradients.
struct Sprite {
    std::shared_ptr<Texture> texture;  // none: plain white
    Rect uv{0, 0, 1, 1};
    Vector2 size{1, 1};
    Vector4 border{0, 0, 0, 0};
    float cornerRadius = 0;
    // The same shape, opaque at the top and clear at the bottom.
    std::shared_ptr<const Sprite> fade;
    std::string name;

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    float aspect() const { return size.y > 0 ? size.x / size.y : 1; }

    // A whole texture as a sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               const Vector4& border = {0, 0, 0, 0});
};

}  // namespace engine
