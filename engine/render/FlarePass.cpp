/*
 * Draws lens flares for lights the camera can see, fading them as they become hidden. Draw
 * projects each light, reads the answer of an earlier occlusion query, starts a new one against
 * the bound target's depth, and then hands the sprites to Batch2D. The scene's depth must
 * therefore be in place before Draw. Query and fade are kept per camera and light between frames,
 * and EndFrame advances the frame count by which unused ones are dropped.
 */
#include "engine/render/FlarePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Light.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kSpriteSize = 64;

// A white sprite whose alpha is shape(r), r the distance from the centre (1 at the edge).
std::shared_ptr<Texture> Sprite(float (*shape)(float)) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            // Samples at pixel centres keep the sprite symmetrical: x runs from -0.984 to 0.984.
            // The corners lie beyond r = 1, so a shape must fade out by there.
            float dx = (float(x) + 0.5f) / kSpriteSize * 2 - 1;
            float dy = (float(y) + 0.5f) / kSpriteSize * 2 - 1;
            float a = std::clamp(shape(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            pixels.insert(pixels.end(), {255, 255, 255, std::uint8_t(std::lround(a * 255))});
        }
    auto texture = std::make_shared<Texture>(kSpriteSize, kSpriteSize, TextureFormat::Rgba8,
                                             std::move(pixels));
    // Repeating would let filtering blend in the opposite edge.
    texture->wrap = TextureWrap::Clamp;
    return texture;
}

// Cubed for a tight core with a soft skirt: r = 0.5 leaves 0.125, and r = 1 or more leaves 0.
float Glow(float r) {
    float f = std::max(0.0f, 1 - r);
    return f * f * f;
}

// A narrow band that peaks at r = 0.78 with about 0.93, over a faint disc that is 0.12 at the
// centre.
float Ring(float r) {
    float band = (r - 0.78f) / 0.09f;
    return std::exp(-band * band) * 0.9f + std::max(0.0f, 1 - r) * 0.12f;
}

}  // namespace

FlarePass::FlarePass(ShaderProgram& probe, Batch2D& batch)
    : probe_(probe), batch_(batch), glow_(Sprite(Glow)), ring_(Sprite(Ring)) {
    // No attributes are attached, but a core profile refuses to draw without a bound vertex array.
    glGenVertexArrays(1, &vertexArray_);
}

FlarePass::~FlarePass() {
    for (auto& [key, state] : states_) glDeleteQueries(1, &state.query);
    glDeleteVertexArrays(1, &vertexArray_);
}

void FlarePass::Draw(const RenderView& view, const std::vector<Light*>& lights, const void* camera,
                     float deltaTime) {
    // Flares are collected first so that the probes are all drawn before the batch opens and sets
    // its own program, blend and depth state.
    struct Shown {
        Vector2 position;
        Color color;
        float strength;
    };
    std::vector<Shown> shown;
    const float w = float(view.width), h = float(view.height);
    for (const Light* light : lights) {
        if (light->flareBrightness <= 0 || light->intensity <= 0) continue;
        const Transform& t = light->transform();
        bool directional = light->type == LightType::Directional;
        // A directional light has no position, so a point is taken against its direction, just
        // inside the far plane. It moves with the camera, so the flare holds its bearing.
        Vector3 world =
            directional ? view.position - t.forward() * (view.farPlane * 0.95f) : t.position();
        float facing = 1;
        if (light->type == LightType::Spot) {
            // A headlight flares only when it points at the camera.
            Vector3 toCamera = glm::normalize(view.position - world);
            // facing is 1 on the cone's axis and 0 at its edge. With a 60 degree cone half is
            // 0.866, so a camera 20 degrees off axis gets (0.940 - 0.866) / 0.134, about 0.55. The
            // 1 degree minimum keeps the divisor above zero.
            float half =
                std::cos(std::clamp(light->spotAngle, 1.0f, 179.0f) * 0.5f * Math::Deg2Rad);
            facing = std::clamp((glm::dot(t.forward(), toCamera) - half) / (1 - half), 0.0f, 1.0f);
        }
        if (!directional && glm::distance(world, view.position) > light->range * 8) continue;
        Vector4 clip = view.viewProjection * Vector4(world, 1);
        // Must come before the divide: a point behind the camera would be mirrored into the
        // picture.
        if (clip.w <= 0 || facing <= 0) continue;
        Vector3 ndc = Vector3(clip) / clip.w;
        float edge = std::max(std::abs(ndc.x), std::abs(ndc.y));
        if (edge > 1.2f || ndc.z > 1) continue;

        // Keyed by camera as well, since a light hidden from one camera may be in plain view of
        // another. Lights skipped above leave their state untouched and start to age.
        State& state = states_[{camera, light}];
        state.lastFrame = frame_;
        if (!state.query) glGenQueries(1, &state.query);
        // Asking for the result before it is available would stall the CPU until the GPU caught
        // up, so until then the last known answer stands.
        if (state.pending) {
            GLuint available = 0;
            glGetQueryObjectuiv(state.query, GL_QUERY_RESULT_AVAILABLE, &available);
            if (available) {
                GLuint passed = 0;
                glGetQueryObjectuiv(state.query, GL_QUERY_RESULT, &passed);
                state.visible = passed != 0;
                state.pending = false;
            }
        }
        // Beginning a query again discards its unread result, so a new probe waits until the old
        // one has been read. The picture is 2 units wide in ndc, which makes 3 pixels 3 * 2 / w:
        // 0.003125 at a width of 1920.
        if (!state.pending) {
            probe_.Use();
            float halfSize = 3.0f * 2.0f / w;
            glUniform4f(probe_.Location("uProbe"), ndc.x, ndc.y, std::min(ndc.z, 0.99999f),
                        halfSize);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glBindVertexArray(vertexArray_);
            glBeginQuery(GL_ANY_SAMPLES_PASSED, state.query);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            glEndQuery(GL_ANY_SAMPLES_PASSED);
            glBindVertexArray(0);
            // The masks go back on because they would also block later draws and clears.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glDepthMask(GL_TRUE);
            state.pending = true;
        }
        // Eases towards the query's answer, closing about 13% of the gap per frame at 60 frames a
        // second; the clamp stops a long frame from overshooting.
        float step = std::clamp(deltaTime * 8, 0.0f, 1.0f);
        state.visibility += ((state.visible ? 1.0f : 0.0f) - state.visibility) * step;
        // Full strength up to 0.75, half at 0.975 and gone at 1.2, the same limit at which lights
        // are skipped above, so flares don't pop at the border.
        float edgeFade = 1 - std::clamp((edge - 0.75f) / 0.45f, 0.0f, 1.0f);
        float strength = light->flareBrightness * state.visibility * edgeFade * facing;
        if (strength > 0.002f)
            shown.push_back(
                {{(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h}, light->color, strength});
    }
    if (shown.empty()) return;

    batch_.Begin(view.width, view.height);
    // Has to follow Begin, which resets the blend to Alpha.
    batch_.SetBlend(Batch2D::Blend::Additive);
    const Vector2 center(w * 0.5f, h * 0.5f);
    auto sprite = [&](const std::shared_ptr<Texture>& texture, Vector2 at, float width,
                      float height, Color color) {
        batch_.Draw({at.x - width * 0.5f, at.y - height * 0.5f, width, height}, color, texture);
    };
    for (const Shown& s : shown) {
        // Sizes are fractions of the picture's height, so flares look alike at any resolution: at
        // 1080 and b = 1 the main glow is 367 pixels across. The cap keeps very bright lights from
        // filling the screen.
        float b = std::min(s.strength, 2.0f);
        Color tint = glm::mix(s.color, Colors::white, 0.35f);
        sprite(glow_, s.position, h * 0.34f * b, h * 0.34f * b, Color(Vector3(tint), 0.5f * b));
        sprite(glow_, s.position, h * 0.1f, h * 0.1f, Color(1, 1, 1, 0.8f * std::min(b, 1.0f)));
        // The round glow squashed into a wide, thin streak.
        sprite(glow_, s.position, h * 0.9f * b, h * 0.025f, Color(Vector3(tint), 0.5f * b));
        // Ghosts on the line from the light through the centre of the picture.
        struct Ghost {
            float along, size;
            Color color;
            bool ring;
        };
        const Ghost ghosts[] = {
            {0.45f, 0.05f, {0.6f, 1.0f, 0.7f, 0.25f}, false},
            {0.8f, 0.09f, {0.5f, 0.7f, 1.0f, 0.18f}, true},
            {1.25f, 0.06f, {1.0f, 0.6f, 0.9f, 0.22f}, false},
            {1.6f, 0.14f, {0.7f, 0.8f, 1.0f, 0.14f}, true},
            {2.0f, 0.04f, {1.0f, 0.9f, 0.6f, 0.3f}, false},
        };
        for (const Ghost& g : ghosts) {
            // 0 is the light, 1 the centre and 2 the mirrored point: a light at (1600, 900) in a
            // 1920 by 1080 picture puts the last ghost at (320, 180).
            Vector2 at = s.position + (center - s.position) * g.along;
            Color c = g.color;
            c.a *= b;
            sprite(g.ring ? ring_ : glow_, at, h * g.size, h * g.size, c);
        }
    }
    batch_.End();
}

// A pair last drawn in frame 10 goes when frame_ reaches 130. The pointers in the key are only
// compared, so the entry of a destroyed light or camera simply ages out.
void FlarePass::EndFrame() {
    ++frame_;
    std::erase_if(states_, [&](auto& entry) {
        if (frame_ - entry.second.lastFrame < 120) return false;
        glDeleteQueries(1, &entry.second.query);
        return true;
    });
}

}  // namespace engine
