/*
 * Gathers screen-space quads in a CPU-side array and sends them to GL in as few draw calls as it
 * can. A quad appends four vertices to vertices_; Flush uploads the used part and draws it with
 * the texture, blend and clip then current, so a change to one of those has to flush first.
 * Saturation travels in the vertices and needs no flush. Quads are accepted only between Begin and
 * End, and a GL context must be current from construction to destruction.
 */
#include "engine/render/Batch2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/render/GpuResources.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// The indices are 16 bits wide: 4096 quads use vertices 0 to 16383, and more than 16384 quads
// would make the indices wrap round.
constexpr std::size_t kMaxQuads = 4096;

// NaN lands on 0. Rounding by adding a half rather than calling lround: quads drawn
// with a float colour come through here four channels at a time.
std::uint8_t Byte(float v) {
    // NaN fails v > 0 and takes the 0 branch; std::clamp would pass it on to the integer cast,
    // which is undefined for NaN.
    const float unit = v > 0 ? (v < 1 ? v : 1) : 0;
    // 0.5 gives 127.5 + 0.5 = 128; 1 gives 255.5, cut to 255.
    return std::uint8_t(unit * 255 + 0.5f);
}

}  // namespace

Batch2D::Batch2D(ShaderProgram& program, GpuResources& resources, RenderStats& stats)
    : program_(program), resources_(resources), stats_(stats) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    // Quad q sits in vertices 4q to 4q + 3 whatever it shows, so the indices are built once and
    // serve every batch. Quad 1 gets 4 5 6 and 4 6 7.
    std::vector<std::uint16_t> indices;
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        auto base = std::uint16_t(q * 4);
        indices.insert(indices.end(), {base, std::uint16_t(base + 1), std::uint16_t(base + 2), base,
                                       std::uint16_t(base + 2), std::uint16_t(base + 3)});
    }
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it has to be made while the vertex array is
    // bound; Flush gets the indices back just by binding that.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, saturation)));
    glBindVertexArray(0);
    vertices_.resize(kMaxQuads * 4);
}

Batch2D::~Batch2D() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Blend, clip and saturation go back to their defaults here, so callers set them after Begin, not
// before.
void Batch2D::Begin(int width, int height) {
    if (drawing_) End();
    drawing_ = true;
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    saturation_ = 1;
    blend_ = Blend::Alpha;
    scissor_ = false;
    texture_.reset();
}

void Batch2D::End() {
    if (!drawing_) return;
    Flush();
    drawing_ = false;
    texture_.reset();
    glDisable(GL_SCISSOR_TEST);
}

// The inline DrawQuad comes here only when its quick test fails. The flush has to precede the new
// texture_, because Flush binds texture_ for the quads already waiting; the shared_ptr keeps that
// texture alive until then.
void Batch2D::Prepare(const std::shared_ptr<Texture>& texture) {
    if (!drawing_) throw std::logic_error("Batch2D: a quad drawn outside Begin and End");
    if (texture != texture_ || used_ + 4 > vertices_.size()) {
        Flush();
        texture_ = texture;
    }
}

void Batch2D::Draw(const Rect& r, const Color& color, const std::shared_ptr<Texture>& texture,
                   const Rect& uv) {
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    const Vector2 uvs[4] = {{uv.x, uv.y},
                            {uv.x + uv.width, uv.y},
                            {uv.x + uv.width, uv.y + uv.height},
                            {uv.x, uv.y + uv.height}};
    DrawQuad(corners, uvs, color, texture);
}

Batch2D::PackedColor Batch2D::Pack(const Color& color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

void Batch2D::DrawQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                       const std::shared_ptr<Texture>& texture) {
    DrawQuad(corners, uvs, Pack(color), texture);
}

void Batch2D::SetScissor(const Rect& rect) {
    // The waiting quads belong to the old clip, and the clip is read only in Flush, so they must
    // go out before it changes.
    Flush();
    scissor_ = true;
    scissorRect_ = rect;
}

void Batch2D::ClearScissor() {
    Flush();
    scissor_ = false;
}

void Batch2D::SetBlend(Blend blend) {
    if (blend == blend_) return;
    Flush();
    blend_ = blend;
}

void Batch2D::Flush() {
    if (used_ == 0) return;
    // These settings stay in place afterwards, so a pass that needs depth or culling has to turn
    // them on again.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (blend_ == Blend::Additive) {
        // Adds the colour scaled by its alpha and leaves the target's own alpha alone.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha has its own factors so that coverage builds up properly: 0.5 over an empty target
        // stores 0.5, where GL_SRC_ALPHA would store 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (scissor_) {
        // A negative size would be a GL error, so it becomes an empty clip that hides the whole
        // batch.
        glEnable(GL_SCISSOR_TEST);
        // GL's window coordinates start at the bottom-left too.
        glScissor(GLint(std::floor(scissorRect_.x)), GLint(std::floor(scissorRect_.y)),
                  GLsizei(std::max(0.0f, std::ceil(scissorRect_.width))),
                  GLsizei(std::max(0.0f, std::ceil(scissorRect_.height))));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    program_.Use();
    glUniform2f(program_.Location("uScreenSize"), float(width_), float(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(texture_));
    glUniform1i(program_.Location("uTexture"), 0);
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array, so the upload has to bind it
    // itself.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Fresh storage each time: writing into a buffer the GPU may still be reading from
    // would make the driver wait for it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(used_ * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    auto quads = GLsizei(used_ / 4);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    stats_.drawCalls += 1;
    stats_.triangles += quads * 2;
    used_ = 0;
}

}  // namespace engine
