#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Color.h"
#include "engine/ui/Affine2D.h"

namespace engine {

class Texture;

// The quads a frame of UI is made of, in screen pixels and drawing order, collected by the
// graphics before anything reaches the GPU: tests read them without a GL context, and
// Submit hands them to the 2D batch, which joins runs of the same texture and clip into one
// draw call. Quads wholly outside the current clip (or the screen) are dropped here.
class UiDrawList {
public:
    struct Quad {
        Vector2 corners[4];  // counter-clockwise from the bottom-left
        Vector2 uvs[4];
        Color color;
        std::uint16_t texture;  // index into textures(); 0 is plain white
        std::uint16_t clip;     // index into clips(); 0 is none
        float saturation;
    };

    UiDrawList();

    // Starts a frame on a screen of this size; keeps its storage, so a steady UI allocates
    // nothing frame to frame.
    void Clear(const Vector2& screenPixels);

    // Clips what follows to a screen rectangle; ClearClip ends it.
    void SetClip(const Rect& screenRect);
    void ClearClip();
    const Rect& currentClip() const { return cull_; }
    void SetSaturation(float saturation) { saturation_ = saturation; }
    // Screen pixels per canvas unit of the canvas being drawn: labels render their glyphs
    // at the size they appear.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float scale) { pixelsPerUnit_ = scale; }

    // A local rectangle mapped to the screen, with the part of the texture it shows.
    void AddRect(const Affine2D& toScreen, const Rect& local, const Rect& uv, const Color& color,
                 const std::shared_ptr<Texture>& texture);
    // A local quadrilateral (counter-clockwise), for shapes that are not rectangles.
    void AddQuad(const Affine2D& toScreen, const Vector2 (&local)[4], const Vector2 (&uvs)[4],
                 const Color& color, const std::shared_ptr<Texture>& texture);
    void AddTriangle(const Affine2D& toScreen, const Vector2 (&local)[3], const Vector2 (&uvs)[3],
                     const Color& color, const std::shared_ptr<Texture>& texture);

    const std::vector<Quad>& quads() const { return quads_; }
    const std::vector<Rect>& clips() const { return clips_; }
    const std::vector<std::shared_ptr<Texture>>& textures() const { return textures_; }
    // The draw calls Submit will make: one for each run of quads sharing texture and clip
    // (and one more each time a full batch has to flush).
    int BatchCount() const;

    void Submit(Batch2D& batch) const;

private:
    std::uint16_t TextureIndex(const std::shared_ptr<Texture>& texture);
    void Push(const Vector2 (&screen)[4], const Vector2 (&uvs)[4], const Color& color,
              const std::shared_ptr<Texture>& texture);

    std::vector<Quad> quads_;
    std::vector<Rect> clips_;
    std::vector<std::shared_ptr<Texture>> textures_;
    const Texture* lastTexture_ = nullptr;
    std::uint16_t lastTextureIndex_ = 0;
    std::uint16_t clip_ = 0;
    Rect screen_;
    Rect cull_;
    float saturation_ = 1;
    float pixelsPerUnit_ = 1;
};

}  // namespace engine
