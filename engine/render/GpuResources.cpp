/*
 * Creates, refreshes and frees the GL objects that stand for meshes, textures and render targets.
 * Each of the three maps is keyed by the object's address and holds a weak pointer beside the GL
 * names, so the cache keeps nothing alive and can tell a dead owner from a living one. Lookups
 * create what is missing, textures are sent again when their version moves on, and CollectGarbage
 * sweeps out entries whose owners are gone. All of it, the destructor included, needs the GL
 * context to be current.
 */
#include "engine/render/GpuResources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Rows are stored top first and GL's first row is the bottom one, so every rectangle goes
// up flipped, a band of rows at a time: the copy in between stays small however large the
// picture (a whole atlas page would otherwise need a second page's worth for a moment).
constexpr std::size_t kBandBytes = 256 * 1024;

// Sends one rectangle to the texture now bound, which must already have storage of the full size.
// The caller sets the unpack alignment to 1 and lends the band buffer, so that several rectangles
// can share one allocation.
void SendRect(const Texture& texture, const PixelRect& r, std::vector<std::uint8_t>& band) {
    const bool single = texture.format() == TextureFormat::R8;
    const std::size_t pixel = std::size_t(texture.bytesPerPixel());
    const std::size_t stride = std::size_t(texture.width()) * pixel;
    const std::size_t row = std::size_t(r.width) * pixel;
    // A 1024 pixel wide RGBA row takes 4096 bytes, so a band holds 64 rows. A row larger than the
    // whole band still goes up, one at a time. The rectangle must have some width, as row is the
    // divisor.
    const int bandRows = int(std::max<std::size_t>(1, kBandBytes / row));
    for (int top = 0; top < r.height; top += bandRows) {
        // The last band takes only the rows that are left.
        const int rows = std::min(bandRows, r.height - top);
        band.resize(row * std::size_t(rows));
        // Turns the band upside down: source row 0 lands in the last row of the buffer, as GL
        // reads the lowest row first.
        for (int y = 0; y < rows; ++y)
            std::memcpy(band.data() + std::size_t(rows - 1 - y) * row,
                        texture.pixels().data() + std::size_t(r.y + top + y) * stride +
                            std::size_t(r.x) * pixel,
                        row);
        // The band's lowest row counted from the bottom. In a texture 100 high, a rectangle at y
        // 10 with 20 rows in one band starts at 100 - 10 - 0 - 20 = 70 and fills GL rows 70 to 89.
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, texture.height() - r.y - top - rows, r.width, rows,
                        single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
}

// Gives the texture new storage, fills it and sets all its sampling state, so it serves both a
// fresh name and one whose contents have to be replaced whole.
void Upload(GLuint name, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed without padding. GL's default alignment of 4 would expect a 3 byte wide R8
    // row to take 4 bytes and would read the picture skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool single = texture.format() == TextureFormat::R8;
    // The null pointer only reserves memory; SendRect fills it band by band.
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<std::uint8_t> band;
    SendRect(texture, {0, 0, texture.width(), texture.height()}, band);
    if (single) {
        // Read as white with the byte as alpha, so text and masks tint like any sprite.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    }
    bool linear = texture.filter == TextureFilter::Linear;
    // The smaller levels are computed from level 0, so this has to come after the pixels are in
    // place.
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    // Bilinear within the nearest level: trilinear costs a software
                    // rasteriser twice the reads for a blend the eye hardly sees.
                    texture.mipmaps
                        ? (linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST)
                        : (linear ? GL_LINEAR : GL_NEAREST));
    // Magnifying never uses the smaller levels, so the mipmap choice has no part here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Only the rectangles written since the last upload.
void UploadRegions(GLuint name, const Texture& texture, const std::vector<PixelRect>& rects) {
    // Relies on an earlier Upload for the storage and the sampling state, neither of which is
    // touched here.
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> band;
    for (const PixelRect& r : rects) SendRect(texture, r, band);
    // However small the rectangles, the smaller levels are rebuilt once, after the last of them.
    if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

GpuResources::GpuResources() {
    // The white texture exists from the start, so TextureFor can answer a null texture without a
    // lookup.
    glGenTextures(1, &white_);
    Upload(white_, *Texture::Solid(Colors::white));
}

GpuResources::~GpuResources() {
    for (auto& [key, entry] : meshes_) Free(entry.buffers);
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.name);
    for (auto& [key, entry] : targets_) Free(entry.target);
    glDeleteTextures(1, &white_);
}

void GpuResources::Free(const MeshBuffers& b) {
    glDeleteVertexArrays(1, &b.vertexArray);
    glDeleteBuffers(1, &b.vertexBuffer);
    glDeleteBuffers(1, &b.indexBuffer);
}

void GpuResources::Free(const Target& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    glDeleteRenderbuffers(1, &t.depth);
}

// Finds or builds the vertex array and buffers of a mesh, which must not be null. The data is sent
// once; a living mesh found in the map is returned without a look at its contents. The reference
// stays good while the entry does, as growth of an unordered_map does not move its elements.
const GpuResources::MeshBuffers& GpuResources::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    if (found != meshes_.end()) {
        // Same address, another mesh: the old one died and its memory was reused.
        if (!found->second.owner.expired()) return found->second.buffers;
        Free(found->second.buffers);
        meshes_.erase(found);
    }
    // The entry takes a weak reference only, so caching a mesh does not prolong its life.
    MeshEntry entry{mesh, {}};
    MeshBuffers& b = entry.buffers;
    glGenVertexArrays(1, &b.vertexArray);
    glBindVertexArray(b.vertexArray);
    glGenBuffers(1, &b.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices().size() * sizeof(MeshVertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glGenBuffers(1, &b.indexBuffer);
    // The vertex array records this binding, so it has to be bound first, and the index buffer
    // must stay bound until the vertex array is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(mesh->indices().size() * sizeof(std::uint32_t)), mesh->indices().data(),
                 GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment. Locations 0,
    // 1 and 2 are position, normal and uv, and the shaders must use the same numbers.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // The instance matrix columns; their buffer and offset are set for each draw.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        // A divisor of 1 moves on once per instance instead of once per vertex. A 4x4 matrix takes
        // four locations, here 3 to 6.
        glVertexAttribDivisor(3 + column, 1);
    }
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    b.indexCount = int(mesh->indices().size());
    return meshes_.emplace(mesh.get(), std::move(entry)).first->second.buffers;
}

// Returns a name that is ready to sample, uploading first if needed. That binds the texture to the
// active unit, so a caller should bind what it wants to sample after this call, not before.
unsigned GpuResources::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    // A picture that lives only on the GPU has no pixels to upload; its name comes from the
    // target, made here if nothing has drawn into it yet.
    if (texture->gpuOnly()) return TargetFor(texture).color;
    auto found = textures_.find(texture.get());
    if (found != textures_.end() && found->second.owner.expired()) {
        glDeleteTextures(1, &found->second.name);
        textures_.erase(found);
        // Treats the reused address as a miss, so the block below makes a fresh entry.
        found = textures_.end();
    }
    if (found == textures_.end()) {
        TextureEntry entry{texture, 0, 0};
        glGenTextures(1, &entry.name);
        found = textures_.emplace(texture.get(), entry).first;
    }
    TextureEntry& entry = found->second;
    // Version 0 marks an entry that was never filled. A texture therefore has to report a version
    // above 0 to be uploaded at all.
    if (entry.version != texture->version()) {
        std::vector<PixelRect> rects;
        // With version 3 on the GPU and 5 in memory, only the rectangles changed since 3 are sent.
        // When ChangedSince returns false, or nothing was sent before, the whole picture goes up.
        if (entry.version != 0 && texture->ChangedSince(entry.version, rects))
            UploadRegions(entry.name, *texture, rects);
        else
            Upload(entry.name, *texture);
        entry.version = texture->version();
    }
    return entry.name;
}

// Finds or builds the framebuffer with its colour texture and depth buffer. The size is read once,
// when the target is made, and a living entry is returned as it is.
const GpuResources::Target& GpuResources::TargetFor(const std::shared_ptr<Texture>& color) {
    auto found = targets_.find(color.get());
    if (found != targets_.end()) {
        if (!found->second.owner.expired()) return found->second.target;
        Free(found->second.target);
        targets_.erase(found);
    }
    TargetEntry entry{color, {}};
    Target& t = entry.target;
    t.width = color->width();
    t.height = color->height();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // GL's default minifying filter expects mipmaps. This texture has a single level, so without
    // this line it would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Depth is needed for testing while drawing but is not sampled as a texture, so a renderbuffer
    // is enough.
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    // Made on first use, perhaps in the middle of drawing another target: leave the
    // bindings and the scissor as they were.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // The scissor also limits glClear, so one left on would clear only part of the new picture.
    glDisable(GL_SCISSOR_TEST);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // A new picture starts clear rather than with whatever the driver left in the memory.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return targets_.emplace(color.get(), std::move(entry)).first->second.target;
}

// Entries hold bare GL names that do not free themselves, so each predicate deletes the GL objects
// before its entry is erased. References handed out earlier for a dead mesh or target end here.
void GpuResources::CollectGarbage() {
    std::erase_if(meshes_, [](const auto& e) {
        if (!e.second.owner.expired()) return false;
        Free(e.second.buffers);
        return true;
    });
    std::erase_if(textures_, [](const auto& e) {
        if (!e.second.owner.expired()) return false;
        glDeleteTextures(1, &e.second.name);
        return true;
    });
    std::erase_if(targets_, [](const auto& e) {
        if (!e.second.owner.expired()) return false;
        Free(e.second.target);
        return true;
    });
}

}  // namespace engine
