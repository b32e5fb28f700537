/*
 * Draws the sky as one screen-filling triangle behind whatever the depth buffer already holds. The
 * constructor bakes the tiling cloud noise once; the gradient is a 512 x 1 texture that Draw has
 * UpdateGradient rebuild only when the colours or fog it depends on change. Draw then turns the
 * material's angles into cosines, sets the uniforms and issues the call. It has to run after the
 * opaque geometry, with a GL context current, and it changes blend, cull and depth state for what
 * follows.
 */
#include "engine/render/SkyPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkyMaterial.h"

namespace engine {
namespace {

constexpr int kNoiseSize = 128;

// Value noise that tiles, three octaves baked in: the clouds cost two texture reads a
// pixel instead of a dozen hashes.
std::vector<std::uint8_t> CloudNoise() {
    // The octaves draw from this one generator in turn, so reordering them changes the clouds.
    ParticleRandom random(7);
    auto octave = [&](int cells) {
        std::vector<float> lattice(std::size_t(cells * cells));
        for (float& v : lattice) v = random.Value();
        std::vector<float> out(std::size_t(kNoiseSize * kNoiseSize));
        for (int y = 0; y < kNoiseSize; ++y)
            for (int x = 0; x < kNoiseSize; ++x) {
                // Texel position in lattice cells: with 16 cells, x = 12 gives 1.5, halfway
                // between lattice columns 1 and 2.
                float fx = float(x) * float(cells) / kNoiseSize,
                      fy = float(y) * float(cells) / kNoiseSize;
                int x0 = int(fx), y0 = int(fy);
                float tx = fx - float(x0), ty = fy - float(y0);
                // Smoothing the fractions flattens the slope at lattice points, which hides the
                // grid's creases.
                tx = tx * tx * (3 - 2 * tx);
                ty = ty * ty * (3 - 2 * ty);
                // The remainder wraps the last cell round to the first, which is what makes the
                // texture tile without a seam.
                auto at = [&](int i, int j) {
                    return lattice[std::size_t(((j % cells) * cells) + (i % cells))];
                };
                float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
                float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
                out[std::size_t(y * kNoiseSize + x)] = top + (bottom - top) * ty;
            }
        return out;
    };
    // Finer octaves weigh less, and the weights 0.6, 0.28 and 0.12 add up to 1, so the sum stays
    // in 0..1.
    std::vector<float> a = octave(16), b = octave(32), c = octave(64);
    std::vector<std::uint8_t> bytes(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        bytes[i] = std::uint8_t(
            std::lround(std::clamp(a[i] * 0.6f + b[i] * 0.28f + c[i] * 0.12f, 0.0f, 1.0f) * 255));
    return bytes;
}

}  // namespace

SkyPass::SkyPass(ShaderProgram& program, RenderStats& stats) : program_(program), stats_(stats) {
    // Core profiles draw nothing without a vertex array, even one with no attributes.
    glGenVertexArrays(1, &vertexArray_);
    std::vector<std::uint8_t> noise = CloudNoise();
    glGenTextures(1, &cloudNoise_);
    glBindTexture(GL_TEXTURE_2D, cloudNoise_);
    // Rows are tightly packed bytes, so no padding to the default four may be assumed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoiseSize, kNoiseSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 noise.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

SkyPass::~SkyPass() {
    glDeleteTextures(1, &gradient_);
    glDeleteTextures(1, &cloudNoise_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Bakes the vertical gradient, fog included, so that the shader needs a single lookup for it.
void SkyPass::UpdateGradient(const SkyMaterial& sky, const RenderSettings& settings) {
    const bool haze = settings.fogMode != FogMode::Off;
    // The key must hold every input the loop below reads; one left out would leave an outdated
    // texture in use. The fog mode counts only as on or off.
    std::vector<float> key{sky.zenith.r,         sky.zenith.g,       sky.zenith.b,
                           sky.horizon.r,        sky.horizon.g,      sky.horizon.b,
                           sky.ground.r,         sky.ground.g,       sky.ground.b,
                           sky.horizonSharpness, haze ? 1.0f : 0.0f, settings.fogColor.r,
                           settings.fogColor.g,  settings.fogColor.b};
    if (gradient_ && key == gradientKey_) return;
    gradientKey_ = key;
    constexpr int kSteps = 512;
    const float sharpness = std::max(sky.horizonSharpness, 0.05f);
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kSteps; ++i) {
        // Samples sit at texel centres, so i = 0 gives -0.998 and i = 256 gives 0.002, matching
        // the shader's y * 0.5 + 0.5.
        float y = (float(i) + 0.5f) / kSteps * 2 - 1;
        // With sharpness 2, y = 0.5 is already 75% zenith. Below the horizon the exponent is
        // tripled, so the ground colour takes over much faster.
        Color c = y >= 0 ? glm::mix(sky.horizon, sky.zenith, 1 - std::pow(1 - y, sharpness))
                         : glm::mix(sky.horizon, sky.ground, 1 - std::pow(1 + y, sharpness * 3));
        // Fog covers everything below the horizon and thins out quickly above it: about 25% is
        // left at y = 0.1.
        if (haze) c = glm::mix(c, settings.fogColor, y >= 0 ? std::exp(-y * 14) : 1.0f);
        for (int k = 0; k < 3; ++k)
            pixels.push_back(std::uint8_t(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255)));
        pixels.push_back(255);
    }
    if (!gradient_) glGenTextures(1, &gradient_);
    glBindTexture(GL_TEXTURE_2D, gradient_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSteps, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps the filter from blending the zenith with the ground at the two ends.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void SkyPass::Draw(const RenderView& view, const SkyMaterial& sky, const RenderSettings& settings,
                   const Light* sun, float time) {
    // Runs before the texture units are set up, because a rebuild binds the gradient to whichever
    // unit is active.
    UpdateGradient(sky, settings);
    ShaderProgram& p = program_;
    p.Use();
    Matrix4x4 turn = view.view;
    // Dropping the translation leaves only the camera's turn, so the sky stays infinitely far away
    // however the camera moves.
    turn[3] = Vector4(0, 0, 0, 1);
    Matrix4x4 inverse = glm::inverse(view.projection * turn);
    glUniformMatrix4fv(p.Location("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    auto rgb = [](const Color& c) { return Vector3(c); };
    // A light's forward is the way it shines, so its opposite points at the sun.
    Vector3 towardsSun = sun ? -sun->transform().forward() : sky.sunDirection;
    towardsSun = glm::normalize(towardsSun);
    glUniform3fv(p.Location("uSunDirection"), 1, glm::value_ptr(towardsSun));
    glUniform3fv(p.Location("uSunColor"), 1, glm::value_ptr(rgb(sky.sunColor)));
    float disc = std::clamp(sky.sunSize, 0.05f, 30.0f) * Math::Deg2Rad;
    // The limits keep the cosine below 1 and above 0, so glowPower is finite and positive.
    float glowAngle = std::clamp(sky.sunGlowSize, 0.5f, 89.0f) * Math::Deg2Rad;
    // The halo is at half brightness sunGlowSize degrees from the sun's centre: with
    // s = x / (n - n x + x) squared, that takes s = 1/sqrt(2) at x = cos(size).
    const float s = std::sqrt(0.5f);
    float edge = std::cos(glowAngle);
    // The formula above solved for n. For 6 degrees, x = 0.9945 gives n of about 75.
    float glowPower = edge * (1 - s) / (s * (1 - edge));
    // The soft edge ends at 1.35 times the disc's radius. The wider angle has the smaller cosine,
    // giving the shader's smoothstep its rising edges.
    glUniform4f(p.Location("uSun"), std::cos(disc), std::cos(disc * 1.35f), sky.sunGlow, glowPower);
    glUniform3fv(p.Location("uCloudColor"), 1, glm::value_ptr(rgb(sky.cloudColor)));
    glUniform1f(p.Location("uCloudiness"), std::clamp(sky.cloudiness, 0.0f, 1.0f));
    glUniform1f(p.Location("uTime"), time);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudNoise_);
    glUniform1i(p.Location("uCloudNoise"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gradient_);
    glUniform1i(p.Location("uGradient"), 1);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // The triangle lies at depth 1, the same value a cleared buffer normally holds, so a strict
    // less-than would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    // No attributes are bound; the vertex shader derives the three corners from gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth writes are turned back on because a later depth clear would otherwise do nothing.
    glDepthMask(GL_TRUE);
    stats_.drawCalls += 1;
    stats_.triangles += 1;
}

}  // namespace engine
