/*
 * Builds a sprite that covers a whole texture, taking its pixel size and name; without a texture
 * the sprite keeps its 1 by 1 default size.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture,
                                            const Vector4& border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        sprite->size = {float(texture->width()), float(texture->height())};
        sprite->name = texture->name;
    }
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

}  // namespace engine
