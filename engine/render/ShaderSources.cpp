/*
 * Holds the renderer's GLSL as string constants and assembles them into named vertex and fragment
 * bodies. The fixed programs are built once, on the first call to All, and Get searches that list
 * by name. Mesh programs are put together on request instead: Mesh turns a MeshVariant into
 * #define lines and sets them, with the shared display code, in front of the bodies that test
 * them. No body carries a #version line, so each must go through Versioned before a driver can
 * compile it. MeshVariants and LocalLightSlots follow the same steps of light counts, which keeps
 * the number of programs finite.
 */
#include "engine/render/ShaderSources.h"

#include <stdexcept>

namespace engine {
namespace {

// Tone mapping and gamma shared by the lit programs, and fog applied to a picture that is
// already on the display's scale, so a fogged distance meets the sky's horizon colour
// exactly as the designer picked it.
const char* kDisplay = R"(
uniform vec4 uFog;        // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform vec3 uFogColor;   // display colour

// A filmic curve with the display's gamma folded in (Hejl and Burgess-Dawson): one
// rational function per channel, since on a software rasteriser every instruction per
// pixel counts.
vec3 ToDisplay(vec3 linear) {
    vec3 x = max(linear - 0.004, vec3(0.0));
    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);
}

float FogVisibility(float distance) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - distance) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
    float d = uFog.y * distance;
    if (uFog.x < 2.5) return exp(-d);
    return exp(-d * d);
}
)";

// Mesh programs come in variants chosen by #define: LIT, TEXTURED, SHADOWED (lit only).
// On a software rasteriser vertices run on one thread while pixels share all of them, so
// the vertex stage is lean, and the pixel stage does only what changes across a surface:
// fog and the shadow's fade (smooth with distance) come from the vertices.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
uniform vec3 uCameraPosition;

out vec3 vWorldPosition;
out vec2 vUv;
out float vFog;  // how much of the surface shows through the fog
#ifdef LIT
out vec3 vNormal;
#ifdef SHADOWED
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec2 uShadowFade;  // distances where the shadow starts and ends fading out
out vec4 vShadowPosition;  // xyz in the map, w how strong the shadow still is
#endif
#endif

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
    float distance = length(world.xyz - uCameraPosition);
    vFog = FogVisibility(distance);
#ifdef LIT
    // Dividing by the squared scale turns the model's own matrix into the normal matrix
    // for any rotation and scale, without an inverse per vertex.
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / scale2);
#ifdef SHADOWED
    // The light's projection is orthographic: no division needed later.
    vec3 offset = normalize(vNormal) * uShadowNormalOffset;
    vShadowPosition.xyz = (uShadowMatrix * vec4(world.xyz + offset, 1.0)).xyz;
    vShadowPosition.w = 1.0 - clamp((distance - uShadowFade.x) / max(uShadowFade.y - uShadowFade.x, 0.001),
                                    0.0, 1.0);
#endif
#endif
}
)";

// The lit pixel stage works in linear light and calls ToDisplay once at the end, before the fog,
// because uFogColor is already a display colour. Squaring the texel is a cheap decoding of its
// gamma. A metallic of 1 removes the diffuse part and tints the highlight with the albedo. Local
// lights fade to exactly zero at their range: with range 10 and distance 5, ratio is 0.25, window
// 0.9375 and falloff 0.879 / 26, about 0.034. The shadow bias grows as the surface turns from the
// sun, and points outside the map count as lit.
const char* kLitFragment = R"(
in vec3 vWorldPosition;
in vec2 vUv;
in float vFog;
in vec3 vNormal;
#ifdef SHADOWED
in vec4 vShadowPosition;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowParams;  // strength, texel size
#endif
layout(location = 0) out vec4 fragColor;

uniform vec4 uColor;          // linear colour, alpha
uniform vec2 uSurface;        // smoothness, metallic
uniform vec2 uHighlight;      // shininess, its normalisation
uniform vec3 uEmission;       // linear
uniform vec3 uCameraPosition;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
// Light counts are compiled in (DIRECTIONAL_LIGHTS, LOCAL_LIGHTS): a software rasteriser
// pays for a loop with a count it only learns at run time on every pixel, even when the
// count is zero. Local lights are only those that reach the group of objects drawn.
#if DIRECTIONAL_LIGHTS > 0
uniform vec3 uDirectionalDirection[DIRECTIONAL_LIGHTS];  // the way the light travels
uniform vec3 uDirectionalColor[DIRECTIONAL_LIGHTS];      // the first casts the shadow
#endif
#if LOCAL_LIGHTS > 0
uniform vec4 uLocalPosition[LOCAL_LIGHTS];  // xyz, range
uniform vec3 uLocalColor[LOCAL_LIGHTS];
uniform vec4 uLocalSpot[LOCAL_LIGHTS];      // direction, cosine of the half cone (-2: a point light)
#endif

void main() {
    vec3 normal = normalize(vNormal);
    if (!gl_FrontFacing) normal = -normal;
    vec3 view = normalize(uCameraPosition - vWorldPosition);

    vec4 albedo = uColor;
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
    albedo *= vec4(texel.rgb * texel.rgb, texel.a);
#endif
    float smoothness = uSurface.x;
    vec3 diffuse = albedo.rgb * (1.0 - uSurface.y);
    vec3 specular = mix(vec3(0.04), albedo.rgb, uSurface.y);

    vec3 light = diffuse * mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
#if DIRECTIONAL_LIGHTS > 0
    {
        // The sun: shadowed, with a highlight. Any other directional light is a fill.
        vec3 toSun = -uDirectionalDirection[0];
        float lambert = max(dot(normal, toSun), 0.0);
#ifdef SHADOWED
        vec3 p = vShadowPosition.xyz;
        if (vShadowPosition.w > 0.0 && p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0) {
            float lit = texture(uShadowMap, vec3(p.xy, p.z - uShadowParams.y * (1.0 - lambert) - 0.0004));
            lambert *= 1.0 - uShadowParams.x * vShadowPosition.w * (1.0 - lit);
        }
#endif
        // Schlick's stand-in for pow(x, n): one division instead of a log and an exp.
        float h = max(dot(normal, normalize(toSun + view)), 0.0);
        float highlight = h / (uHighlight.x - uHighlight.x * h + h) * uHighlight.y;
        light += uDirectionalColor[0] * lambert * (diffuse + specular * highlight);
        for (int i = 1; i < DIRECTIONAL_LIGHTS; ++i)
            light += uDirectionalColor[i] * (max(dot(normal, -uDirectionalDirection[i]), 0.0)) * diffuse;
    }
#endif
#if LOCAL_LIGHTS > 0
    for (int i = 0; i < LOCAL_LIGHTS; ++i) {
        vec3 offset = uLocalPosition[i].xyz - vWorldPosition;
        float d2 = dot(offset, offset);
        float range = uLocalPosition[i].w;
        float ratio = d2 / (range * range);
        float window = clamp(1.0 - ratio * ratio, 0.0, 1.0);
        vec3 toLight = offset * inversesqrt(max(d2, 0.000001));
        float falloff = window * window / (1.0 + d2);
        vec4 spot = uLocalSpot[i];
        if (spot.w > -1.5)
            falloff *= smoothstep(spot.w, mix(spot.w, 1.0, 0.35), dot(-toLight, spot.xyz));
        light += uLocalColor[i] * (falloff * max(dot(normal, toLight), 0.0)) * diffuse;
    }
#endif
    // Polished and metal surfaces mirror the sky and the ground (only the mirrored
    // direction's height matters to a sky that is a gradient).
    float up = 2.0 * dot(view, normal) * normal.y - view.y;
    vec3 environment = mix(uAmbientGround, uAmbientSky, clamp(up * 0.5 + 0.5, 0.0, 1.0));
    light += environment * specular * (smoothness * smoothness * 2.0);
    light += uEmission;

    fragColor = vec4(mix(uFogColor, ToDisplay(light), vFog), albedo.a);
}
)";

// Colours here are on the display's scale from start to end, so neither the texel is squared nor
// ToDisplay called; only the fog is mixed in. The inputs must keep the names and types of
// kMeshVertex's outputs, since Mesh pairs the two.
const char* kUnlitFragment = R"(
in vec3 vWorldPosition;
in vec2 vUv;
in float vFog;
layout(location = 0) out vec4 fragColor;

uniform vec4 uColor;       // display colour, alpha
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif

void main() {
    vec4 color = uColor;
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
    fragColor = vec4(mix(uFogColor, color.rgb, vFog), color.a);
}
)";

// The attribute locations are those of kMeshVertex with the normal and uv left out, so a vertex
// layout set up for the mesh programs fits this one too. A change to the locations there has to be
// made here as well. In this program uViewProjection is meant for the light's matrix, such as
// ShadowFit::viewProjection.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// ShadowMap's framebuffer has no colour buffer, so the white goes nowhere and only the depth
// written by the rasteriser counts.
const char* kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the whole screen at the far plane; drawn after the opaque scene, so
// only the pixels nothing covers pay for the sky.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;  // of the camera's turn alone, without its position
out vec3 vDirection;

void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vDirection = far.xyz / far.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The gradient is looked up by height, with y from -1..1 moved to 0..1. Clouds lie on a flat
// layer: dividing by y + 0.12 spreads them towards the horizon while the 0.12 keeps the
// coordinates finite there, and the smoothstep over y up to 0.18 fades them out before the
// stretching shows. A cloudiness of 0.35 needs noise above 0.65 before any cloud appears. Glow and
// disc are added after the clouds, so the sun shines through them. uSun.y must be below uSun.x, as
// smoothstep needs rising edges.
const char* kSkyFragment = R"(
in vec3 vDirection;
layout(location = 0) out vec4 fragColor;

uniform sampler2D uGradient;    // the colour by height of the view direction, -1..1
uniform vec3 uSunDirection;     // towards the sun
uniform vec3 uSunColor;
uniform vec4 uSun;              // cos of the disc radius, of its soft edge, glow, glow power
uniform vec3 uCloudColor;
uniform float uCloudiness;
uniform float uTime;
uniform sampler2D uCloudNoise;  // tiling noise, 16 cells across

void main() {
    vec3 direction = normalize(vDirection);
    float y = direction.y;
    vec3 color = texture(uGradient, vec2(y * 0.5 + 0.5, 0.5)).rgb;
    float towardsSun = max(dot(direction, uSunDirection), 0.0);
    // Schlick's stand-in for pow(towardsSun, power), squared so that the halo's tail falls
    // off like a power's: half brightness at the glow's size.
    float halo = towardsSun / (uSun.w - uSun.w * towardsSun + towardsSun);
    float glow = halo * halo * uSun.z;
    if (uCloudiness > 0.0 && y > 0.0) {
        vec2 p = (direction.xz / (y + 0.12) * 1.6 + vec2(uTime * 0.01, uTime * 0.004)) / 16.0;
        float n = texture(uCloudNoise, p).r * 0.65 + texture(uCloudNoise, p * 2.3 + 0.37).r * 0.35;
        float cover = smoothstep(1.0 - uCloudiness, 1.25 - uCloudiness * 0.6, n);
        cover *= smoothstep(0.0, 0.18, y);
        vec3 cloud = uCloudColor + uSunColor * glow * 0.6;
        color = mix(color, cloud, cover * 0.85);
    }
    color += uSunColor * glow;
    color += uSunColor * smoothstep(uSun.y, uSun.x, towardsSun) * 1.5;
    fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

// Expands each particle into a quad facing the camera, from corners in -1..1. A streak takes as
// its up axis the part of the velocity across the line of sight, and grows along it: half size
// 0.1, speed 4 and uStreakLength 0.05 give a stretch of 3, so the half length is 0.3. A streak
// that hardly moves across the view keeps the camera's axes, which avoids dividing by zero. Other
// looks turn by the angle in aVelocityRotation.w, in radians; r is held apart because the new up
// still needs the old right.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aVelocityRotation;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uLook;            // 0 soft, 1 square, 2 streak
uniform float uStreakLength;  // seconds of travel

out vec2 vCorner;
out vec4 vColor;
out float vDistance;

void main() {
    vec3 center = aCenterSize.xyz;
    float halfSize = aCenterSize.w * 0.5;
    vec3 right = uCameraRight;
    vec3 up = uCameraUp;
    float stretch = 1.0;
    if (uLook == 2) {
        vec3 toCamera = normalize(uCameraPosition - center);
        vec3 velocity = aVelocityRotation.xyz;
        vec3 across = velocity - dot(velocity, toCamera) * toCamera;
        float speed = length(across);
        if (speed > 0.0001) {
            up = across / speed;
            right = normalize(cross(up, toCamera));
            stretch = 1.0 + speed * uStreakLength / max(halfSize, 0.0001);
        }
    } else {
        float c = cos(aVelocityRotation.w);
        float s = sin(aVelocityRotation.w);
        vec3 r = right * c + up * s;
        up = up * c - right * s;
        right = r;
    }
    vec3 world = center + right * aCorner.x * halfSize + up * aCorner.y * halfSize * stretch;
    vCorner = aCorner;
    vColor = aColor;
    vDistance = length(uCameraPosition - world);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// A texture replaces the built-in shapes, and look 1 without one stays a plain filled square. The
// soft disc's alpha is (1 - r) squared, 0.25 halfway out and 0 in the quad's corners. A streak is
// solid over the middle half of its width and fades over the last third of its length at either
// end. Additive particles fade towards black in fog, because adding the fog colour would brighten
// what is behind them; their alpha is already multiplied in, so the blend must not apply it again.
const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vDistance;
layout(location = 0) out vec4 fragColor;

uniform int uLook;
uniform int uAdditive;
uniform int uTextured;
uniform sampler2D uTexture;

void main() {
    vec4 color = vColor;
    if (uTextured == 1) {
        color *= texture(uTexture, vCorner * 0.5 + 0.5);
    } else if (uLook == 0) {
        float r = length(vCorner);
        float soft = clamp(1.0 - r, 0.0, 1.0);
        color.a *= soft * soft;
    } else if (uLook == 2) {
        float across = 1.0 - abs(vCorner.x);
        float along = 1.0 - abs(vCorner.y);
        color.a *= clamp(across * 2.0, 0.0, 1.0) * clamp(along * 3.0, 0.0, 1.0);
    }
    float visibility = FogVisibility(vDistance);
    if (uAdditive == 1) {
        fragColor = vec4(color.rgb * color.a * visibility, 1.0);
    } else {
        fragColor = vec4(mix(uFogColor, color.rgb, visibility), color.a);
    }
}
)";

// Quads in pixels from the bottom-left corner: the UI, lens flares, pictures of render
// textures.
const char* kBatchVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSaturation;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out float vSaturation;

void main() {
    vUv = aUv;
    vColor = aColor;
    vSaturation = aSaturation;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The grey is taken after the tint, so saturation 0 gives the tinted picture's luminance and 1
// leaves the colour alone. The three weights add up to 1, which keeps white white. Alpha is not
// affected.
const char* kBatchFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vSaturation;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTexture;

void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    float gray = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(mix(vec3(gray), color.rgb, vSaturation), color.a);
}
)";

// Marks where a light would show; the occlusion query around it counts the samples.
const char* kProbeVertex = R"(
uniform vec4 uProbe;  // clip-space centre xy, depth, half size in clip units
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    gl_Position = vec4(uProbe.xy + corner * uProbe.w, uProbe.z, 1.0);
}
)";

// The colour has no bearing on the query, which counts samples that pass the depth test whatever
// is written.
const char* kProbeFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The names given here are the keys Get looks for. Only the particle's fragment stage gets
// kDisplay in front, since it is the one body in this list that calls FogVisibility or reads
// uFogColor.
std::vector<ShaderSource> Build() {
    std::string display = kDisplay;
    return {
        {"Shadow", kShadowVertex, kShadowFragment},
        {"Sky", kSkyVertex, kSkyFragment},
        {"Particle", kParticleVertex, display + kParticleFragment},
        {"Batch2D", kBatchVertex, kBatchFragment},
        {"FlareProbe", kProbeVertex, kProbeFragment},
    };
}

}  // namespace

// The static is filled on the first call, in a thread-safe way, and never changes afterwards.
// References into it, such as those Get returns, therefore hold until the program exits.
const std::vector<ShaderSource>& ShaderSources::All() {
    static const std::vector<ShaderSource> all = Build();
    return all;
}

// Rounds up to a power of two so that nearby counts share a program: 3 lights go 1, 2, 4 and get 4
// slots. Counts above maxLocalLights get 8, so the caller has to choose which lights to keep. Zero
// and negative counts give 0.
int ShaderSources::LocalLightSlots(int count) {
    if (count <= 0) return 0;
    // Doubling from 1 lands exactly on the cap only while maxLocalLights is a power of two.
    int slots = 1;
    while (slots < count && slots < maxLocalLights) slots *= 2;
    return slots;
}

// Spells out the choices that shape the source, for example "Lit+Texture+Shadow/D1/L4". An unlit
// name leaves out the light counts because Mesh ignores them there too.
std::string ShaderSources::MeshVariant::Name() const {
    std::string name = lit ? "Lit" : "Unlit";
    if (textured) name += "+Texture";
    if (shadowed) name += "+Shadow";
    if (lit) name += "/D" + std::to_string(directionalLights) + "/L" + std::to_string(localLights);
    return name;
}

// The order of the pieces matters: the #define lines come first because the bodies test them, then
// kDisplay, whose functions must be declared before main calls them. Both stages get kDisplay, the
// vertex stage for FogVisibility and the fragment stage for uFogColor.
ShaderSource ShaderSources::Mesh(const MeshVariant& v) {
    std::string defines;
    if (v.lit) {
        defines += "#define LIT 1\n";
        // Both counts are defined even at zero, because kLitFragment compares them with #if and
        // GLSL does not read an undefined name there as 0.
        defines += "#define DIRECTIONAL_LIGHTS " + std::to_string(v.directionalLights) + "\n";
        defines += "#define LOCAL_LIGHTS " + std::to_string(v.localLights) + "\n";
        // The shadow code sits inside the LIT parts, so the flag has no effect on an unlit
        // variant.
        if (v.shadowed) defines += "#define SHADOWED 1\n";
    }
    if (v.textured) defines += "#define TEXTURED 1\n";
    std::string display = kDisplay;
    return {v.Name(), defines + display + kMeshVertex,
            defines + display + (v.lit ? kLitFragment : kUnlitFragment)};
}

// For each of textured and untextured there is 1 unlit variant, 5 x 5 lit ones without shadow
// (0..4 directional by 0, 1, 2, 4, 8 local) and 4 x 5 with shadow: 46 each, 92 in all. Raising
// either maximum multiplies the programs to compile.
std::vector<ShaderSources::MeshVariant> ShaderSources::MeshVariants() {
    std::vector<MeshVariant> all;
    for (bool textured : {false, true}) {
        // Unlit variants are listed with zero counts only. Equality compares every field, so an
        // unlit variant that still carries light counts would not match this entry.
        all.push_back({false, textured, false, 0, 0});
        // Shadowed variants start at one directional light, because the map is read only within
        // the first directional light's block.
        for (bool shadowed : {false, true})
            for (int directional = shadowed ? 1 : 0; directional <= maxDirectionalLights;
                 ++directional)
                for (int local = 0; local <= maxLocalLights; local = local ? local * 2 : 1)
                    all.push_back({true, textured, shadowed, directional, local});
    }
    return all;
}

// A linear search with an exact, case-sensitive match. Mesh variants are not in this list, so a
// name such as "Lit/D1/L0" throws.
const ShaderSource& ShaderSources::Get(std::string_view name) {
    for (const ShaderSource& s : All())
        if (s.name == name) return s;
    throw std::out_of_range("no shader named '" + std::string(name) + "'");
}

// GLSL wants #version ahead of everything else, which is why it is added last, in front of any
// #define lines. ES fragment shaders have no default precision for float or sampler2DShadow, so
// the ES header declares them; the desktop dialect needs none. The header ends with a newline
// because a #define must start on its own line.
std::string ShaderSources::Versioned(std::string_view body, bool gles) {
    std::string header = gles ? "#version 300 es\n"
                                "precision highp float;\n"
                                "precision highp int;\n"
                                "precision highp sampler2D;\n"
                                "precision highp sampler2DShadow;\n"
                              : "#version 330 core\n";
    return header + std::string(body);
}

}  // namespace engine
