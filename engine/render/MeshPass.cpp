/*
 * Draws the collected mesh renderers as instanced batches, for the shadow map and for each camera.
 * Collect fills items_, and every draw call then rebuilds visible_, batches_ and instances_ from
 * it, uploads the matrices to the one instance buffer and issues its calls. Those vectors and that
 * buffer are scratch space shared by the passes, so each call must finish drawing before the next
 * begins. Per-item arrays such as distance_ are indexed by position in items_, while a batch's
 * first and count index instances_.
 */
#include "engine/render/MeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/GpuResources.h"
#include "engine/render/LightSetup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrograms.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrepareTimer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// A layer outside 0 to 31 has no bit in the mask, so it is drawn by every camera; testing the
// range first also keeps the shift defined. Layer 3 looks at bit 8 of the mask value.
bool InMask(const MeshRenderer& r, std::uint32_t mask) {
    int layer = r.gameObject().layer();
    return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
}

bool IsBlended(const Material& m) {
    return m.blend != BlendMode::Opaque;
}

}  // namespace

// The four arguments are kept as references, so they must outlive the pass. A GL context must be
// current here and again in the destructor.
MeshPass::MeshPass(MeshPrograms& programs, ShaderProgram& shadow, GpuResources& resources,
                   RenderStats& stats)
    : programs_(programs), shadow_(shadow), resources_(resources), stats_(stats) {
    glGenBuffers(1, &instanceBuffer_);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &instanceBuffer_);
}

// Items keep raw renderer pointers, and the material and flags are read through them later, so the
// renderers must stay alive until the frame's last draw from this list.
void MeshPass::Collect() {
    PrepareTimer timer(stats_.prepareMs);
    items_.clear();
    for (const MeshRenderer* r : RenderWorld::Get().renderers.items()) {
        // Later code dereferences mesh and material without checking, and relies on this line for
        // it.
        if (!r->mesh || !r->material || r->mesh->indices().empty()) continue;
        Matrix4x4 model = r->transform().localToWorldMatrix();
        items_.push_back({r, model, r->mesh->bounds().Transformed(model)});
    }
}

// Replaces the buffer's whole storage instead of writing into it, so draws already issued keep the
// matrices they were given.
void MeshPass::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Matrix4x4)),
                 instances_.data(), GL_STREAM_DRAW);
}

// Draws instances_[first] up to first + count. The call has no base instance parameter, so the
// range is chosen by moving the attribute pointers. With 64-byte matrices, first = 5 and column 2
// give the offset 5 * 64 + 2 * 16 = 352.
void MeshPass::DrawInstances(const MeshRenderer& renderer, int first, int count) {
    const GpuResources::MeshBuffers& buffers = resources_.MeshFor(renderer.mesh);
    glBindVertexArray(buffers.vertexArray);
    // glVertexAttribPointer records whichever buffer is bound at that moment, so this must come
    // before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix attribute takes four consecutive locations, one for each column: 3 to 6.
    for (GLuint column = 0; column < 4; ++column) {
        auto offset = std::size_t(first) * sizeof(Matrix4x4) + column * sizeof(Vector4);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, GLsizei(sizeof(Matrix4x4)),
                              reinterpret_cast<void*>(offset));
    }
    glDrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr, count);
    stats_.drawCalls += 1;
    stats_.triangles += long(buffers.indexCount / 3) * count;
    // Both passes come through here, so an object that casts a shadow and is also seen by a camera
    // is counted once for each.
    stats_.objectsDrawn += count;
}

// Works from items_ without a layer mask: opaque casters inside the light's frustum are drawn
// whatever their layer. Leaves face culling off, which DrawBatches sets again for each material.
void MeshPass::DrawShadowCasters(const Matrix4x4& lightViewProjection) {
    {
        PrepareTimer timer(stats_.prepareMs);
        Frustum frustum(lightViewProjection);
        visible_.clear();
        for (std::uint32_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            if (!item.renderer->castShadows || IsBlended(*item.renderer->material)) continue;
            if (frustum.Intersects(item.bounds)) visible_.push_back(i);
        }
        // The order of the meshes doesn't matter, only that equal ones end up adjacent, since the
        // loop below compares with the last batch alone.
        std::sort(visible_.begin(), visible_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return items_[a].renderer->mesh.get() < items_[b].renderer->mesh.get();
        });
        instances_.clear();
        batches_.clear();
        for (std::uint32_t i : visible_) {
            const Item& item = items_[i];
            const Mesh* mesh = item.renderer->mesh.get();
            // The batch starts at the current end of instances_, before its own matrix is added.
            // Three objects of one mesh and two of another give first 0, count 3 and first 3,
            // count 2. The material stays null, so these batches must not reach ProgramFor.
            if (batches_.empty() || batches_.back().mesh != mesh)
                batches_.push_back(
                    {mesh, nullptr, item.renderer, false, int(instances_.size()), 0, 0});
            batches_.back().count += 1;
            instances_.push_back(item.model);
        }
        Upload();
    }
    ShaderProgram& program = shadow_;
    program.Use();
    glUniformMatrix4fv(program.Location("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces and a slope bias: thin track pieces cast solid shadows without acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light by 1.5 times the polygon's depth slope plus two
    // of the smallest depth steps.
    glPolygonOffset(1.5f, 2.0f);
    // Only depth is wanted. The mask and the offset are global state and must be put back after
    // the loop, or later passes would lose their colour or draw at shifted depths.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const Batch& b : batches_) DrawInstances(*b.renderer, b.first, b.count);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// The light counts are part of the variant, so batches with one material can need different
// programs. An unlit batch leaves the light fields at their defaults. The first use of a variant
// compiles it in the middle of the frame and can throw.
ShaderProgram& MeshPass::ProgramFor(const Batch& b, const LightSetup& lights) {
    ShaderSources::MeshVariant v;
    v.lit = b.material->shading == Shading::Lit;
    v.textured = b.material->texture != nullptr;
    if (v.lit) {
        v.directionalLights = int(lights.directional.size());
        v.shadowed = b.receiveShadows && v.directionalLights > 0;
        // SetLocalLights works out its slot count with the same expression; the two must agree, or
        // the arrays it sends won't match the program's.
        v.localLights = ShaderSources::LocalLightSlots(std::popcount(unsigned(b.lightMask)));
    }
    return programs_.Get(v);
}

// Uniform values stay with their program, so DrawBatches needs this once per program and call. It
// makes the program current itself, while SetMaterial and SetLocalLights expect that to be done
// already.
void MeshPass::SetFrameUniforms(ShaderProgram& p, bool lit, const RenderView& view,
                                const LightSetup& lights, const RenderSettings& settings,
                                const Shadow& shadow) {
    p.Use();
    glUniformMatrix4fv(p.Location("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Location("uCameraPosition"), 1, glm::value_ptr(view.position));
    float fogMode = float(int(settings.fogMode));
    glUniform4f(p.Location("uFog"), fogMode, settings.fogDensity, settings.fogStart,
                settings.fogEnd);
    glUniform3fv(p.Location("uFogColor"), 1, glm::value_ptr(Vector3(settings.fogColor)));
    // Unit 0 takes the material's texture; unit 1, set below for lit programs, takes the shadow
    // map that DrawBatches binds.
    glUniform1i(p.Location("uTexture"), 0);
    if (!lit) return;

    glUniform1i(p.Location("uShadowMap"), 1);
    glUniformMatrix4fv(p.Location("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadow.matrix));
    glUniform1f(p.Location("uShadowNormalOffset"), shadow.normalOffset);
    glUniform2f(p.Location("uShadowParams"), shadow.strength, shadow.texel);
    glUniform2f(p.Location("uShadowFade"), shadow.fadeStart, shadow.fadeEnd);
    Vector3 sky = Colors::Linear(settings.ambientSky) * settings.ambientIntensity;
    Vector3 ground = Colors::Linear(settings.ambientGround) * settings.ambientIntensity;
    glUniform3fv(p.Location("uAmbientSky"), 1, glm::value_ptr(sky));
    glUniform3fv(p.Location("uAmbientGround"), 1, glm::value_ptr(ground));
    // Splits the light structs into the packed arrays that glUniform3fv reads. They have room for
    // maxDirectional entries, so the list must not be longer.
    Vector3 dirDirection[LightSetup::maxDirectional], dirColor[LightSetup::maxDirectional];
    int dirCount = int(lights.directional.size());
    for (int i = 0; i < dirCount; ++i) {
        dirDirection[i] = lights.directional[std::size_t(i)].direction;
        dirColor[i] = lights.directional[std::size_t(i)].color;
    }
    if (dirCount > 0) {
        glUniform3fv(p.Location("uDirectionalDirection"), dirCount,
                     glm::value_ptr(dirDirection[0]));
        glUniform3fv(p.Location("uDirectionalColor"), dirCount, glm::value_ptr(dirColor[0]));
    }
}

// Packs the lights named by the mask into the first slots, in list order: mask 5 (bits 0 and 2)
// puts light 0 in slot 0 and light 2 in slot 1. Bit numbers are positions in lights.local, so this
// must be the same list DrawBatches built the mask from.
void MeshPass::SetLocalLights(ShaderProgram& p, const LightSetup& lights, std::uint8_t mask) {
    int slots = ShaderSources::LocalLightSlots(std::popcount(unsigned(mask)));
    if (slots == 0) return;
    // The slots the mask leaves over are dark lights out of reach.
    Vector4 position[LightSetup::maxLocal], spot[LightSetup::maxLocal];
    Vector3 color[LightSetup::maxLocal];
    // Every slot is filled before the real lights overwrite the front ones, because the program
    // would otherwise keep lights sent for an earlier batch. A cosine of -2 is lower than any real
    // angle gives.
    for (int k = 0; k < slots; ++k) {
        position[k] = Vector4(0, -1e6f, 0, 1);
        color[k] = Vector3(0);
        spot[k] = Vector4(0, 0, 1, -2);
    }
    int count = 0;
    for (std::size_t i = 0; i < lights.local.size(); ++i) {
        if (!(mask & (1u << i))) continue;
        const LightSetup::Local& l = lights.local[i];
        position[count] = Vector4(l.position, l.range);
        color[count] = l.color;
        spot[count] = Vector4(l.spotDirection, l.spotCosine);
        ++count;
    }
    glUniform4fv(p.Location("uLocalPosition"), slots, glm::value_ptr(position[0]));
    glUniform3fv(p.Location("uLocalColor"), slots, glm::value_ptr(color[0]));
    glUniform4fv(p.Location("uLocalSpot"), slots, glm::value_ptr(spot[0]));
}

// Sends the material's uniforms and sets culling, blending and depth writes. Both sides of each
// switch are set explicitly, because the state left by the previous batch is still in force.
void MeshPass::SetMaterial(ShaderProgram& p, const Material& m, bool lit) {
    if (lit) {
        // Lit colours are converted to linear before any scaling, and alpha passes through
        // unchanged. The unlit branch sends the colour as it is.
        Vector3 linear = Colors::Linear(m.color);
        glUniform4f(p.Location("uColor"), linear.r, linear.g, linear.b, m.color.a);
        Vector3 emission = Colors::Linear(m.emission) * m.emissionStrength;
        glUniform3fv(p.Location("uEmission"), 1, glm::value_ptr(emission));
        float smoothness = std::clamp(m.smoothness, 0.0f, 1.0f);
        glUniform2f(p.Location("uSurface"), smoothness, std::clamp(m.metallic, 0.0f, 1.0f));
        // The exponent doubles with each tenth of smoothness, and the second value grows with it:
        // smoothness 0 gives 2 and 0.4, 0.5 gives 64 and 2.88, and 1 gives 2048 and 82.24.
        float shininess = std::exp2(10 * smoothness + 1);
        glUniform2f(p.Location("uHighlight"), shininess, (shininess + 8) / 25);
    } else {
        glUniform4fv(p.Location("uColor"), 1, glm::value_ptr(m.color));
    }
    glUniform4f(p.Location("uUvTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                m.textureOffset.y);
    if (m.texture) {
        // DrawBatches leaves unit 1 active, so without this line the first texture would replace
        // the shadow map.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, resources_.TextureFor(m.texture));
    }
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    switch (m.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that a covered target stays covered: source alpha 0.5
            // over 1 gives 0.5 + 1 * 0.5 = 1. With depth writes off, blended surfaces are hidden
            // by opaque ones but not by each other.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha untouched.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// Goes before DrawBlended, whose surfaces are tested against the depth written here.
void MeshPass::DrawOpaque(const RenderView& view, const LightSetup& lights,
                          const RenderSettings& settings, const Shadow& shadow) {
    DrawBatches(view, lights, settings, shadow, false);
}

void MeshPass::DrawBlended(const RenderView& view, const LightSetup& lights,
                           const RenderSettings& settings, const Shadow& shadow) {
    DrawBatches(view, lights, settings, shadow, true);
}

// Culls items_ for one camera, works out shadow and light reach for the survivors, sorts and
// groups them, then draws with as few state changes as the order allows.
void MeshPass::DrawBatches(const RenderView& view, const LightSetup& lights,
                           const RenderSettings& settings, const Shadow& shadow, bool blended) {
    {
        PrepareTimer timer(stats_.prepareMs);
        visible_.clear();
        const float fogReach = settings.FogOpaqueDistance();
        for (std::uint32_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            if (IsBlended(*item.renderer->material) != blended) continue;
            if (!InMask(*item.renderer, view.cullingMask)) continue;
            if (!view.frustum.Intersects(item.bounds)) continue;
            // Distance from the camera to the box on each axis, zero where the camera lies between
            // its faces. For a box from x = 10 to 12, a camera at 4 gives max(6, -8) = 6 and one
            // at 11 gives 0. A camera inside the box is therefore at distance zero.
            Vector3 outside =
                glm::max(glm::max(item.bounds.min - view.position, view.position - item.bounds.max),
                         Vector3(0));
            if (glm::dot(outside, outside) > fogReach * fogReach) continue;  // lost in the fog
            // Too small to see: a few pixels of a far coin still cost all its vertices.
            if (view.pixelsPerRadian > 0) {
                float size = glm::length(item.bounds.size());
                float distance = glm::distance(item.bounds.center(), view.position);
                // Size over distance approximates the angle in radians: a diagonal of 0.5 at
                // distance 100 with 1000 pixels per radian covers about 5 pixels. Requiring
                // distance > size keeps nearby objects and rules out a division by zero.
                if (distance > size && size / distance * view.pixelsPerRadian < view.smallestPixels)
                    continue;
            }
            visible_.push_back(i);
        }
        // Sized for all items but written only for visible ones; the other entries may be left
        // from an earlier camera and must not be read.
        distance_.resize(items_.size());
        lightMask_.resize(items_.size());
        receives_.resize(items_.size());
        // Beyond the shadow's reach an object is drawn without reading the map at all.
        for (std::uint32_t i : visible_) {
            const Bounds& b = items_[i].bounds;
            Vector3 outside =
                glm::max(glm::max(b.min - view.position, view.position - b.max), Vector3(0));
            receives_[i] = items_[i].renderer->receiveShadows && shadow.enabled &&
                           glm::dot(outside, outside) < shadow.fadeEnd * shadow.fadeEnd;
        }
        // Which point and spot lights reach each object: every pixel of a group pays for
        // each light it is drawn with, so a group is drawn with only its own.
        for (std::uint32_t i : visible_) {
            std::uint8_t mask = 0;
            const Bounds& b = items_[i].bounds;
            for (std::size_t l = 0; l < lights.local.size(); ++l) {
                const LightSetup::Local& light = lights.local[l];
                // Clamping gives the point of the box nearest the light. With the box from x = 0
                // to 2, a light at 5 and range 4, the gap is 3 and 9 < 16, so it reaches. A spot
                // light's cone is not considered, only its range.
                Vector3 nearest = glm::clamp(light.position, b.min, b.max);
                Vector3 gap = nearest - light.position;
                if (glm::dot(gap, gap) < light.range * light.range) mask |= std::uint8_t(1u << l);
            }
            lightMask_[i] = mask;
        }
        if (blended) {
            // Farthest first; each blended surface is its own call so the order holds.
            for (std::uint32_t i : visible_)
                distance_[i] = glm::distance(items_[i].bounds.center(), view.position);
            // Being stable, the sort leaves surfaces at equal distance in item order.
            std::stable_sort(
                visible_.begin(), visible_.end(),
                [&](std::uint32_t a, std::uint32_t b) { return distance_[a] > distance_[b]; });
        } else {
            // Grouped by material and mesh, nearest first inside each group, so that the
            // depth test turns hidden pixels away before they are shaded.
            for (std::uint32_t i : visible_)
                distance_[i] = glm::distance(items_[i].bounds.center(), view.position);
            auto key = [&](std::uint32_t i) {
                const MeshRenderer* r = items_[i].renderer;
                // Every property that the joins test below compares must come before the distance,
                // or one group would be broken up into several. A new batch property has to be
                // added in both places.
                return std::make_tuple(int(r->material->shading), r->material.get(), r->mesh.get(),
                                       bool(receives_[i]), lightMask_[i], distance_[i]);
            };
            std::sort(visible_.begin(), visible_.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
        }
        instances_.clear();
        batches_.clear();
        for (std::uint32_t i : visible_) {
            const Item& item = items_[i];
            const MeshRenderer* r = item.renderer;
            bool joins = !blended && !batches_.empty() && batches_.back().mesh == r->mesh.get() &&
                         batches_.back().material == r->material.get() &&
                         batches_.back().receiveShadows == bool(receives_[i]) &&
                         batches_.back().lightMask == lightMask_[i];
            if (!joins)
                batches_.push_back({r->mesh.get(), r->material.get(), r, bool(receives_[i]),
                                    int(instances_.size()), 0, lightMask_[i]});
            batches_.back().count += 1;
            instances_.push_back(item.model);
        }
        // Groups with something near the camera go first too (instance n is visible_[n]).
        if (!blended)
            std::stable_sort(batches_.begin(), batches_.end(), [&](const Batch& a, const Batch& b) {
                return distance_[visible_[std::size_t(a.first)]] <
                       distance_[visible_[std::size_t(b.first)]];
            });
        Upload();
    }
    if (batches_.empty()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Outward faces wind clockwise on screen in a left-handed world.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.texture);
    // Batches ordered by distance can return to a program used earlier, which then only has to be
    // made current. The list lasts for one call, because the next may bring another view or other
    // lights.
    std::vector<const ShaderProgram*> ready;  // programs whose frame uniforms are set
    ShaderProgram* current = nullptr;
    const Material* material = nullptr;
    // No 8-bit mask equals -1, so the first lit batch after a program change always sends its
    // lights.
    int mask = -1;
    for (const Batch& b : batches_) {
        bool lit = b.material->shading == Shading::Lit;
        ShaderProgram& program = ProgramFor(b, lights);
        if (&program != current) {
            if (std::find(ready.begin(), ready.end(), &program) == ready.end()) {
                SetFrameUniforms(program, lit, view, lights, settings, shadow);
                ready.push_back(&program);
            } else {
                program.Use();
            }
            current = &program;
            // Material and light uniforms belong to the program, so what was sent to the previous
            // one doesn't count for this one.
            material = nullptr;
            mask = -1;
        }
        if (b.material != material) {
            SetMaterial(program, *b.material, lit);
            material = b.material;
        }
        if (lit && b.lightMask != mask) {
            SetLocalLights(program, lights, b.lightMask);
            mask = b.lightMask;
        }
        DrawInstances(*b.renderer, b.first, b.count);
    }
    glBindVertexArray(0);
    // Clearing depth obeys the depth mask too, so leaving it off after blended batches would also
    // stop a later clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
