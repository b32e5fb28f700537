/*
 * Collects a frame's UI quads as runs, each a range of items in a shared recording plus the clip
 * it is drawn under. Clear opens the frame; after it, quads go either into the list's own loose
 * recording or into one passed to BeginRecording, which Replay later adds by reference.
 * ForEachShown is the one walk over the runs, serving both Submit and the flat view behind
 * quads(). Runs hold indices, so a recording has to stay unchanged from its Replay until the frame
 * has been submitted.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {
namespace {

// What the 2D batch holds before it must flush (its own limit).
constexpr std::size_t kBatchQuads = 4096;

// Tests the quad's bounding box, so a rotated quad whose box overlaps is kept even if its shape
// misses the rectangle. Touching edges count as outside: a quad ending at x = 100 does not show in
// a rectangle starting there.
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

UiDrawList::UiDrawList() : loose_(std::make_shared<Recording>()) {
    // Entry 0 is a placeholder for "no clip", so real clips start at index 1.
    clips_.push_back({});
}

void UiDrawList::Clear(const Vector2& screenPixels) {
    runs_.clear();
    clips_.resize(1);
    // The loose items can go because the runs that index them were dropped just above.
    loose_->items.clear();
    clip_ = 0;
    screen_ = {0, 0, screenPixels.x, screenPixels.y};
    cull_ = screen_;
    saturation_ = 1;
    flat_ = false;
}

void UiDrawList::SetClip(const Rect& screenRect) {
    // Cut to the screen and not to the clip in force, so a new clip replaces the last one instead
    // of nesting in it.
    cull_ = Intersect(screenRect, screen_);
    clips_.push_back(cull_);
    clip_ = std::uint16_t(clips_.size() - 1);
}

void UiDrawList::ClearClip() {
    clip_ = 0;
    cull_ = screen_;
}

void UiDrawList::Push(const Vector2 (&screen)[4], const Vector2 (&uvs)[4], const Color& color,
                      const std::shared_ptr<Texture>& texture) {
    if (color.a <= 0) return;
    Recording& into = recording_ ? *recording_ : *loose_;
    // Nothing is culled while recording, since the recording may be replayed under a different
    // clip.
    if (!recording_ && Outside(screen, cull_)) return;
    Recording::Item& item = into.items.emplace_back();
    for (int i = 0; i < 4; ++i) {
        item.corners[i] = screen[i];
        item.uvs[i] = uvs[i];
    }
    item.color = color;
    item.packed = Batch2D::Pack(color);
    item.texture = texture;
    item.saturation = saturation_;
    if (recording_) return;
    // A loose quad joins the run before it when that one is loose too and clipped alike.
    const auto index = std::uint32_t(loose_->items.size() - 1);
    // Three loose quads in a row under one clip make a single run 0..3. A Replay between them ends
    // that run, which keeps the drawing order. Loose runs leave cullEach off because their quads
    // were tested above.
    if (!runs_.empty() && runs_.back().recording == loose_ && runs_.back().end == index &&
        runs_.back().clip == clip_)
        runs_.back().end = index + 1;
    else
        runs_.push_back({loose_, index, index + 1, clip_, false});
    flat_ = false;
}

void UiDrawList::AddRect(const Affine2D& m, const Rect& r, const Rect& uv, const Color& color,
                         const std::shared_ptr<Texture>& texture) {
    if (r.width <= 0 || r.height <= 0) return;
    const Vector2 screen[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                               m.Apply({r.x + r.width, r.y + r.height}),
                               m.Apply({r.x, r.y + r.height})};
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

void UiDrawList::BeginRecording(Recording& into) {
    into.items.clear();
    recording_ = &into;
}

// Must follow a BeginRecording. The bounds computed here let Replay accept or reject the whole
// recording with one test.
void UiDrawList::EndRecording() {
    Recording& r = *recording_;
    recording_ = nullptr;
    if (r.items.empty()) {
        r.bounds = {0, 0, 0, 0};
        return;
    }
    Vector2 lo = r.items[0].corners[0], hi = lo;
    for (const Recording::Item& item : r.items)
        for (const Vector2& p : item.corners) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    r.bounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void UiDrawList::Replay(std::shared_ptr<const Recording> r) {
    if (!r || r->items.empty()) return;
    const Rect& b = r->bounds;
    if (b.x >= cull_.x + cull_.width || b.x + b.width <= cull_.x || b.y >= cull_.y + cull_.height ||
        b.y + b.height <= cull_.y)
        return;
    // With a clip of 0..100, bounds of 10..60 lie inside and need no further tests, while 60..120
    // cross the edge and have each quad checked when the runs are walked.
    const bool inside = b.x >= cull_.x && b.y >= cull_.y &&
                        b.x + b.width <= cull_.x + cull_.width &&
                        b.y + b.height <= cull_.y + cull_.height;
    // Read before r is moved into the run.
    const auto count = std::uint32_t(r->items.size());
    runs_.push_back({std::move(r), 0, count, clip_, !inside});
    flat_ = false;
}

template <class F>
void UiDrawList::ForEachShown(F&& fn) const {
    for (const Run& run : runs_) {
        const Rect& clip = run.clip ? clips_[run.clip] : screen_;
        for (std::uint32_t i = run.begin; i < run.end; ++i) {
            const Recording::Item& item = run.recording->items[i];
            if (run.cullEach && Outside(item.corners, clip)) continue;
            fn(item, run.clip);
        }
    }
}

const std::vector<UiDrawList::Quad>& UiDrawList::quads() const {
    // The flat view is rebuilt only after a quad, a replay or a Clear has reset flat_; the
    // returned reference is to storage that the next rebuild overwrites.
    if (flat_) return quads_;
    quads_.clear();
    // Slot 0 stands for untextured quads, so the search starts at slot 1. Quads with textures A,
    // B, A get the indices 1, 2, 1.
    textures_.assign(1, nullptr);
    ForEachShown([&](const Recording::Item& item, std::uint16_t clip) {
        std::uint16_t texture = 0;
        if (item.texture) {
            auto it = std::find(textures_.begin() + 1, textures_.end(), item.texture);
            if (it == textures_.end()) it = textures_.insert(textures_.end(), item.texture);
            texture = std::uint16_t(it - textures_.begin());
        }
        Quad& q = quads_.emplace_back();
        static_cast<Shape&>(q) = item;
        q.texture = texture;
        q.clip = clip;
        q.saturation = item.saturation;
    });
    flat_ = true;
    return quads_;
}

const std::vector<std::shared_ptr<Texture>>& UiDrawList::textures() const {
    // Building the quads is what fills the texture table.
    quads();
    return textures_;
}

int UiDrawList::BatchCount() const {
    const std::vector<Quad>& all = quads();
    int batches = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A run of 5000 quads alike in texture and clip counts as two batches, 4096 and then 904.
        const bool joins = i > 0 && all[i].texture == all[i - 1].texture &&
                           all[i].clip == all[i - 1].clip && run < kBatchQuads;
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
    // These mirror the batch's state, so it is told only of changes. They are right from the start
    // because the scissor and saturation are reset first, and the same reset at the end keeps the
    // last quad's settings from leaking into later drawing.
    std::uint16_t clip = 0;
    float saturation = 1;
    batch.ClearScissor();
    batch.SetSaturation(1);
    ForEachShown([&](const Recording::Item& item, std::uint16_t itemClip) {
        if (itemClip != clip) {
            clip = itemClip;
            if (clip == 0)
                batch.ClearScissor();
            else
                batch.SetScissor(clips_[clip]);
        }
        if (item.saturation != saturation) {
            saturation = item.saturation;
            batch.SetSaturation(saturation);
        }
        batch.DrawQuad(item.corners, item.uvs, item.packed, item.texture);
    });
    batch.ClearScissor();
    batch.SetSaturation(1);
}

}  // namespace engine
