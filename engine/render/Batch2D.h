#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

class GpuResources;
class ShaderProgram;
class Texture;
struct RenderStats;

// A rectangle in pixels from the bottom-left corner of the screen, y up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// Textured and coloured quads in screen pixels (origin bottom-left), drawn over the scene
// in the order given: the UI toolkit, lens flares and pictures of render textures all go
// through it. Consecutive quads with the same texture, blend and clip share a draw call,
// so put sprites in one atlas texture and draw them together.
class Batch2D {
public:
    enum class Blend { Alpha, Additive };
    // A colour as the vertices carry it, a byte a channel. Callers that draw the same
    // colour every frame (the UI's recorded quads) convert it once with Pack.
    struct PackedColor {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const PackedColor&) const = default;
    };
    // Each channel clamped to 0..1 and rounded to the nearest byte (NaN: 0).
    static PackedColor Pack(const Color& color);

    Batch2D(ShaderProgram& program, GpuResources& resources, RenderStats& stats);
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // Starts drawing onto the bound target of this size; End (or the next Begin) flushes.
    void Begin(int screenWidth, int screenHeight);
    void End();
    bool drawing() const { return drawing_; }

    // uv is the part of the texture, 0..1 from its bottom-left; no texture: plain colour.
    void Draw(const Rect& rect, const Color& color,
              const std::shared_ptr<Texture>& texture = nullptr, const Rect& uv = {0, 0, 1, 1});
    // Any four corners (turned or sheared sprites), counter-clockwise from the bottom-left.
    void DrawQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                  const std::shared_ptr<Texture>& texture = nullptr);
    // Defined here: the UI hands every quad of every frame over through this one.
    void DrawQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], PackedColor color,
                  const std::shared_ptr<Texture>& texture = nullptr) {
        if (!drawing_ || texture != texture_ || used_ + 4 > vertices_.size()) Prepare(texture);
        Vertex* v = vertices_.data() + used_;
        used_ += 4;
        for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], color, saturation_};
    }

    // Quads after this are clipped to the rectangle (a scroll view's viewport).
    void SetScissor(const Rect& rect);
    void ClearScissor();
    void SetBlend(Blend blend);
    // 1: as drawn; 0: grey (a locked card). Applies to the quads that follow.
    void SetSaturation(float saturation) { saturation_ = saturation; }

private:
    struct Vertex {
        Vector2 position;
        Vector2 uv;
        PackedColor color;
        float saturation;
    };
    void Flush();
    // Throws outside Begin and End; flushes for another texture or a full batch.
    void Prepare(const std::shared_ptr<Texture>& texture);

    ShaderProgram& program_;
    GpuResources& resources_;
    RenderStats& stats_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    // Room for a full batch, allocated once; used_ vertices of it hold this batch's quads.
    std::vector<Vertex> vertices_;
    std::size_t used_ = 0;
    std::shared_ptr<Texture> texture_;
    bool drawing_ = false;
    int width_ = 0, height_ = 0;
    float saturation_ = 1;
    Blend blend_ = Blend::Alpha;
    bool scissor_ = false;
    Rect scissorRect_;
};

}  // namespace engine
