#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {
namespace {

// What the 2D batch holds before it must flush (its own limit).
constexpr std::size_t kBatchQuads = 4096;

bool Outside(const Vector2 (&c)[4], const Rect& r) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return x1 <= r.x || x0 >= r.x + r.width || y1 <= r.y || y0 >= r.y + r.height;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UiDrawList::UiDrawList() {
    textures_.push_back(nullptr);
    clips_.push_back({});
}

void UiDrawList::Clear(const Vector2& screenPixels) {
    quads_.clear();
    clips_.resize(1);
    textures_.resize(1);
    lastTexture_ = nullptr;
    lastTextureIndex_ = 0;
    clip_ = 0;
    screen_ = {0, 0, screenPixels.x, screenPixels.y};
    cull_ = screen_;
    saturation_ = 1;
}

void UiDrawList::SetClip(const Rect& screenRect) {
    cull_ = Intersect(screenRect, screen_);
    clips_.push_back(cull_);
    clip_ = std::uint16_t(clips_.size() - 1);
}

void UiDrawList::ClearClip() {
    clip_ = 0;
    cull_ = screen_;
}

std::uint16_t UiDrawList::TextureIndex(const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    if (texture.get() == lastTexture_) return lastTextureIndex_;
    std::uint16_t index = 0;
    for (std::size_t i = 1; i < textures_.size(); ++i)
        if (textures_[i] == texture) index = std::uint16_t(i);
    if (index == 0) {
        textures_.push_back(texture);
        index = std::uint16_t(textures_.size() - 1);
    }
    lastTexture_ = texture.get();
    lastTextureIndex_ = index;
    return index;
}

void UiDrawList::Push(const Vector2 (&screen)[4], const Vector2 (&uvs)[4], const Color& color,
                      const std::shared_ptr<Texture>& texture) {
    if (color.a <= 0 || Outside(screen, cull_)) return;
    Quad& q = quads_.emplace_back();
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = screen[i];
        q.uvs[i] = uvs[i];
    }
    q.color = color;
    q.texture = TextureIndex(texture);
    q.clip = clip_;
    q.saturation = saturation_;
}

void UiDrawList::AddRect(const Affine2D& m, const Rect& r, const Rect& uv, const Color& color,
                         const std::shared_ptr<Texture>& texture) {
    if (r.width <= 0 || r.height <= 0) return;
    const Vector2 screen[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                               m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
    const Vector2 uvs[4] = {{uv.x, uv.y},
                            {uv.x + uv.width, uv.y},
                            {uv.x + uv.width, uv.y + uv.height},
                            {uv.x, uv.y + uv.height}};
    Push(screen, uvs, color, texture);
}

void UiDrawList::AddQuad(const Affine2D& m, const Vector2 (&local)[4], const Vector2 (&uvs)[4],
                         const Color& color, const std::shared_ptr<Texture>& texture) {
    const Vector2 screen[4] = {m.Apply(local[0]), m.Apply(local[1]), m.Apply(local[2]),
                               m.Apply(local[3])};
    Push(screen, uvs, color, texture);
}

void UiDrawList::AddTriangle(const Affine2D& m, const Vector2 (&local)[3], const Vector2 (&uvs)[3],
                             const Color& color, const std::shared_ptr<Texture>& texture) {
    // The batch draws quads; one with its last corner doubled is a triangle.
    const Vector2 quad[4] = {local[0], local[1], local[2], local[2]};
    const Vector2 quadUvs[4] = {uvs[0], uvs[1], uvs[2], uvs[2]};
    AddQuad(m, quad, quadUvs, color, texture);
}

int UiDrawList::BatchCount() const {
    int batches = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        const bool joins = i > 0 && quads_[i].texture == quads_[i - 1].texture &&
                           quads_[i].clip == quads_[i - 1].clip && run < kBatchQuads;
        if (joins) {
            ++run;
        } else {
            ++batches;
            run = 1;
        }
    }
    return batches;
}

void UiDrawList::Submit(Batch2D& batch) const {
    std::uint16_t clip = 0;
    float saturation = 1;
    batch.ClearScissor();
    batch.SetSaturation(1);
    for (const Quad& q : quads_) {
        if (q.clip != clip) {
            clip = q.clip;
            if (clip == 0)
                batch.ClearScissor();
            else
                batch.SetScissor(clips_[clip]);
        }
        if (q.saturation != saturation) {
            saturation = q.saturation;
            batch.SetSaturation(saturation);
        }
        batch.DrawQuad(q.corners, q.uvs, q.color, textures_[q.texture]);
    }
    batch.ClearScissor();
    batch.SetSaturation(1);
}

}  // namespace engine
