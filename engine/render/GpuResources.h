#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;
class Texture;

// The GL objects behind meshes, textures and render textures, made on first use and
// freed once the object they stand for is gone. Meshes and textures are plain data that
// may outlive the renderer or come and go with scenes; this cache is the only owner of
// their GL side, so nothing calls GL from a destructor running without a context.
class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    struct MeshBuffers {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };
    struct Target {
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
    };

    const MeshBuffers& MeshFor(const std::shared_ptr<const Mesh>& mesh);
    // A texture's GL name, uploaded again after SetPixels; a render texture's colour once
    // its target exists. Null: plain white.
    unsigned TextureFor(const std::shared_ptr<Texture>& texture);
    // The framebuffer that draws into a render texture's colour texture.
    const Target& TargetFor(const std::shared_ptr<Texture>& color);
    unsigned white() const { return white_; }

    // Frees what belongs to meshes and textures that no longer exist.
    void CollectGarbage();
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size() + targets_.size(); }

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        MeshBuffers buffers;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> owner;
        unsigned name = 0;
        std::uint64_t version = 0;
    };
    struct TargetEntry {
        std::weak_ptr<Texture> owner;
        Target target;
    };
    static void Free(const MeshBuffers& buffers);
    static void Free(const Target& target);

    std::unordered_map<const void*, MeshEntry> meshes_;
    std::unordered_map<const void*, TextureEntry> textures_;
    std::unordered_map<const void*, TargetEntry> targets_;
    unsigned white_ = 0;
};

}  // namespace engine
