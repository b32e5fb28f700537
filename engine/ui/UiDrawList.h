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

// The quads a frame of UI is made of, in screen pixels and drawing order, before anything
// reaches the GPU: tests read them without a GL context, and Submit hands them to the 2D
// batch, which joins runs of the same texture and clip into one draw call. Quads wholly
// outside the current clip (or the screen) are left out.
//
// Graphics record their quads once and replay the recording on every frame they stay the
// same; the list keeps a reference to each recording rather than a copy of its quads, so a
// steady screen costs a few words a graphic, however many quads it has.
class UiDrawList {
public:
    // Where a quad lands and what it shows.
    struct Shape {
        Vector2 corners[4];  // counter-clockwise from the bottom-left
        Vector2 uvs[4];
        Color color;
    };
    // A graphic's quads, kept from one frame to the next while nothing about it changes.
    struct Recording {
        struct Item : Shape {
            std::shared_ptr<Texture> texture;  // none: plain white
            float saturation;
            Batch2D::PackedColor packed;  // color as the batch takes it, converted once
        };
        std::vector<Item> items;
        Rect bounds{0, 0, 0, 0};
    };
    // A quad as the list hands it over, for reading.
    struct Quad : Shape {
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

    // What is added between BeginRecording and EndRecording goes into the recording (unclipped)
    // instead of the list; Replay then adds the recording as it would have been drawn.
    void BeginRecording(Recording& into);
    void EndRecording();
    void Replay(std::shared_ptr<const Recording> recording);

    // Nothing listed this frame (cheap, unlike quads(), which builds the flat view).
    bool empty() const { return runs_.empty(); }
    // The frame's quads, clipped and culled, and the tables their indices point into.
    const std::vector<Quad>& quads() const;
    const std::vector<Rect>& clips() const { return clips_; }
    const std::vector<std::shared_ptr<Texture>>& textures() const;
    // The draw calls Submit makes: one for each run of quads sharing texture and clip (and
    // one more each time a full batch has to flush).
    int BatchCount() const;

    void Submit(Batch2D& batch) const;

private:
    struct Run {
        std::shared_ptr<const Recording> recording;
        std::uint32_t begin, end;
        std::uint16_t clip;
        bool cullEach;  // the recording crosses the clip: look at each quad
    };
    void Push(const Vector2 (&screen)[4], const Vector2 (&uvs)[4], const Color& color,
              const std::shared_ptr<Texture>& texture);
    // Calls fn(item, clip) for every quad that shows, in drawing order.
    template <class F>
    void ForEachShown(F&& fn) const;

    Recording* recording_ = nullptr;
    std::shared_ptr<Recording> loose_;  // quads added outside any recording
    std::vector<Run> runs_;
    std::vector<Rect> clips_;
    std::uint16_t clip_ = 0;
    Rect screen_;
    Rect cull_;
    float saturation_ = 1;
    float pixelsPerUnit_ = 1;
    // The flat view, made when asked for.
    mutable std::vector<Quad> quads_;
    mutable std::vector<std::shared_ptr<Texture>> textures_;
    mutable bool flat_ = false;
};

}  // namespace engine
