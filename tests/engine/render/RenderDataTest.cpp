// What the renderer decides on the CPU: culling, camera projection, which lights count,
// registration of components, sky looks, figures. No GL here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Primitives.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LightSetup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Checks the render decisions that are made from plain objects, so expected values can be worked
// out by hand and no GL context is needed. Cases on this fixture build a small scene of
// GameObjects, attach cameras, lights, renderers or particle systems, and then query the engine's
// answer: a matrix, a registered list, a gathered light set or a settings object. Attaching,
// enabling and activating components is what changes the lists in RenderWorld, and Camera::main()
// answers from the cameras that are live at that moment. The cases that need no scene, for shader
// variants, colour packing and frame statistics, use plain TEST and call the functions directly.
class RenderDataTest : public test::EngineTest {
protected:
    Camera& MakeCamera(const Vector3& at = {0, 0, 0}) {
        GameObject& o = GameObject::Create("Camera");
        o.transform().SetPosition(at);
        return o.AddComponent<Camera>();
    }
};

// +X right, +Y up, +Z ahead; screen pixels from the bottom-left.
TEST_F(RenderDataTest, CameraProjectsTheLeftHandedWorldOntoPixelsFromTheBottomLeft) {
    Camera& camera = MakeCamera();
    struct Case {
        Vector3 world;
        bool right, above;
    };
    // One point per screen quadrant, all 10 units ahead. Four are needed because a flipped X or Y
    // axis would still pass with points on one side only.
    const Case cases[] = {
        {{2, 1, 10}, true, true},
        {{-2, 1, 10}, false, true},
        {{2, -1, 10}, true, false},
        {{-2, -1, 10}, false, false},
    };
    for (const Case& c : cases) {
        Vector3 p = camera.WorldToScreenPoint(c.world, 1280, 720);
        EXPECT_EQ(p.x > 640, c.right) << c.world.x;
        EXPECT_EQ(p.y > 360, c.above) << c.world.y;
        // The returned z is the distance ahead in world units, not a depth-buffer value between 0
        // and 1.
        EXPECT_NEAR(p.z, 10, 1e-4f);
    }
    Vector3 ahead = camera.WorldToScreenPoint({0, 0, 5}, 1280, 720);
    EXPECT_NEAR(ahead.x, 640, 1e-3f);
    EXPECT_NEAR(ahead.y, 360, 1e-3f);

    // Turned to look along +X, then a pixel's ray comes back through the same point.
    camera.transform().SetRotation(Math::Euler(0, 90, 0));
    // With this pose the point (30, 5, -4) lies 29 ahead, 3 up and 6 to the right, because a 90
    // degree yaw turns the camera's right side towards -Z. All three offsets differ, so a swapped
    // axis shows.
    camera.transform().SetPosition({1, 2, 3});
    Vector3 world(30, 5, -4);
    Vector3 screen = camera.WorldToScreenPoint(world, 800, 600);
    Ray ray = camera.ScreenPointToRay(Vector2(screen), 800, 600);
    // The pixel has lost its depth, so only the ray's direction can be compared, not a point on
    // it.
    Vector3 toWorld = glm::normalize(world - ray.origin);
    // A cosine of 0.99999 allows an error of about a quarter of a degree.
    EXPECT_GT(glm::dot(ray.direction, toWorld), 0.99999f);
}

TEST_F(RenderDataTest, FrustumKeepsWhatTheCameraMaySeeOnly) {
    Camera& camera = MakeCamera();
    camera.farClipPlane = 100;
    // Projection times view takes world points to clip space, so the planes taken from it are in
    // world space and the boxes need no transform of their own.
    Frustum frustum(camera.ProjectionMatrix(16.0f / 9) * camera.ViewMatrix());
    struct Case {
        Vector3 center;
        bool seen;
    };
    // Boxes are 1 unit wide. The one at z 99.6 spans 99.1 to 100.1 and so straddles the far plane
    // at 100. The one at x 5.5 has its centre outside the view, but its inner edge at x 5 is
    // inside the half width at its far side: 5.5 * tan 30 * 16/9 = 5.6.
    const Case cases[] = {
        {{0, 0, 10}, true},    {{0, 0, -10}, false}, {{0, 0, 150}, false},
        {{0, 0, 99.6f}, true},  // pokes through the far plane
        {{60, 0, 10}, false},  {{0, 30, 10}, false}, {{5.5f, 0, 5}, true},  // touches the edge
    };
    for (const Case& c : cases) {
        Bounds box = Bounds::FromCenterSize(c.center, {1, 1, 1});
        EXPECT_EQ(frustum.Intersects(box), c.seen)
            << c.center.x << "," << c.center.y << "," << c.center.z;
    }
    EXPECT_FALSE(frustum.Intersects(Bounds{}));
}

TEST_F(RenderDataTest, ComponentsDrawOnlyWhileEnabledOnActiveObjects) {
    auto mesh = Primitives::Shared(Primitives::Box());
    auto material = Material::Create("m", Colors::white);
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    auto& renderer = child.AddComponent<MeshRenderer>(mesh, material);
    auto& light = child.AddComponent<Light>();
    Camera& camera = child.AddComponent<Camera>();
    auto& particles = child.AddComponent<ParticleSystem>();
    const RenderWorld& world = RenderWorld::Get();
    // Reads the live lists again on each call, in the order renderers, lights, cameras, particle
    // systems. The expected lists below use the same order.
    auto counts = [&] {
        return std::vector<std::size_t>{world.renderers.items().size(), world.lights.items().size(),
                                        world.cameras.items().size(),
                                        world.particleSystems.items().size()};
    };
    using Counts = std::vector<std::size_t>;
    EXPECT_EQ(counts(), (Counts{1, 1, 1, 1}));
    EXPECT_TRUE(particles.isPlaying()) << "plays on awake";

    // Only the parent is switched, while the components sit on the child, so this also proves that
    // activity is inherited down the hierarchy.
    parent.SetActive(false);
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 0}));
    EXPECT_FALSE(particles.isPlaying()) << "deactivation stops it";
    parent.SetActive(true);
    EXPECT_EQ(counts(), (Counts{1, 1, 1, 1}));
    EXPECT_TRUE(particles.isPlaying()) << "reactivation plays it again";

    // Disabling a camera stops it; its object (and everything else on it) stays.
    camera.SetEnabled(false);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(counts(), (Counts{1, 1, 0, 1}));
    // With no enabled camera the result is null, so callers have to be ready for a scene without a
    // main camera.
    EXPECT_EQ(Camera::main(), nullptr);
    camera.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &camera);

    renderer.SetEnabled(false);
    light.SetEnabled(false);
    EXPECT_EQ(counts(), (Counts{0, 0, 1, 1}));
    // The camera and the particle system are still registered here, while the renderer and the
    // light have already left their lists by being disabled. Destruction has to cope with both
    // states, and its result is read after one frame has run.
    Destroy(child);
    Frames(1);
    EXPECT_EQ(counts(), (Counts{0, 0, 0, 0})) << "a destroyed object leaves nothing behind";
}

TEST_F(RenderDataTest, TheMainCameraIsTheTaggedOneElseTheLowestDepth) {
    Camera& a = MakeCamera();
    Camera& b = MakeCamera();
    // Without a tag the lower depth wins, so b with 1 beats a with 5. Tagging a then has to
    // override that order, which is why the tag goes to the camera that loses on depth.
    a.depth = 5;
    b.depth = 1;
    EXPECT_EQ(Camera::main(), &b);
    a.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &a);
}

TEST_F(RenderDataTest, LightSetupKeepsTheShadowCasterAndTheNearestLocalLights) {
    std::vector<Light*> lights;
    // Appends each light to the list in creation order and returns it, so a case can compare the
    // gathered result by pointer. Shadows are off unless asked for, which leaves exactly one
    // caster below.
    auto make = [&](LightType type, float intensity, Vector3 at = {}, bool shadows = false) {
        GameObject& o = GameObject::Create("Light");
        o.transform().SetPosition(at);
        Light& l = o.AddComponent<Light>();
        l.type = type;
        l.intensity = intensity;
        l.shadows = shadows;
        l.range = 5;
        lights.push_back(&l);
        return &l;
    };
    // Intensities 2 to 6, created in rising order, so a gatherer that merely took the first ones
    // would keep the wrong lights.
    for (int i = 0; i < 5; ++i) make(LightType::Directional, 2 + float(i));
    Light* dimShadow = make(LightType::Directional, 0.5f, {}, true);
    make(LightType::Directional, 0);  // off: never counts
    // Point lights at x 0, 10, up to 110. Seen from the origin the nearest eight end at x 70, and
    // the spot at x 1000 is far out of the running.
    for (int i = 0; i < 12; ++i) make(LightType::Point, 1, {float(i) * 10, 0, 0});
    Light* spot = make(LightType::Spot, 1, {1000, 0, 0});

    // Six directional lights are lit but four places exist. The caster takes place 0 despite its
    // 0.5, ahead of the light with intensity 6, because dropping it would drop the scene's shadow.
    LightSetup setup = LightSetup::Gather(lights, {0, 0, 0}, nullptr);
    ASSERT_EQ(setup.directional.size(), 4u);
    EXPECT_EQ(setup.shadowIndex, 0);
    EXPECT_EQ(setup.directional[0].light, dimShadow) << "the caster is kept though dim";
    EXPECT_FLOAT_EQ(setup.directional[1].light->intensity, 6) << "then the brightest";
    ASSERT_EQ(setup.local.size(), 8u);
    for (const auto& l : setup.local) EXPECT_LT(l.position.x, 80) << "the nearest eight";
    // With no sun passed in, the brightest directional light is chosen, which here is not the
    // shadow caster.
    EXPECT_FLOAT_EQ(setup.sun->intensity, 6);

    // From x 1000 the spot is at distance 0 and must come first, so the local lights are ordered
    // by distance and not by list position.
    setup = LightSetup::Gather(lights, {1000, 0, 0}, dimShadow);
    EXPECT_EQ(setup.local[0].light, spot);
    EXPECT_GT(setup.local[0].spotCosine, 0.5f);
    EXPECT_EQ(setup.sun, dimShadow) << "the scene's chosen sun";

    dimShadow->shadows = false;
    // No other light has its shadow flag set, so none can take over and the index has to be -1.
    EXPECT_EQ(LightSetup::Gather(lights, {}, nullptr).shadowIndex, -1) << "the shadow switch";
}

TEST_F(RenderDataTest, ShadowBoxHoldsTheViewAndMovesInWholeTexels) {
    Camera& camera = MakeCamera({3, 20, -7});
    camera.transform().SetRotation(Math::Euler(25, 40, 0));
    // Covers only the first 80 units of the view. The NO form gives depth from -1 to 1, which
    // matches the corner signs used below.
    Matrix4x4 cut = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9, 0.3f, 80.0f);
    Matrix4x4 inverse = glm::inverse(cut * camera.ViewMatrix());
    Vector3 light = glm::normalize(Vector3(0.3f, -1, 0.4f));
    ShadowFit fit = ShadowFit::Fit(inverse, light, 2048, 100);
    // The three bits of i choose the signs of x, y and z, which visits each corner of the clip
    // cube once: i = 5 gives (1, -1, 1).
    for (int i = 0; i < 8; ++i) {
        Vector4 corner = inverse * Vector4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
        // Undoing a perspective projection leaves w different from 1, so the corner must be
        // divided by it before it is a world point. The result has to lie within 0 to 1 on all
        // three axes, or part of the view would fall outside the shadow map.
        Vector4 inMap = fit.shadowMatrix * Vector4(Vector3(corner) / corner.w, 1);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(inMap[axis], -1e-4f);
            EXPECT_LE(inMap[axis], 1 + 1e-4f);
        }
    }
    // Moving the camera a little moves the map by whole texels, never a part of one.
    camera.transform().SetPosition({3.013f, 20, -7.021f});
    // Same rotation, light and map size as before, so position is the only cause of a difference.
    ShadowFit moved = ShadowFit::Fit(glm::inverse(cut * camera.ViewMatrix()), light, 2048, 100);
    Vector4 a = fit.shadowMatrix * Vector4(0, 0, 0, 1),
            b = moved.shadowMatrix * Vector4(0, 0, 0, 1);
    // The world origin serves as a fixed mark. Its shift in map coordinates times the 2048 texels
    // across gives the shift in texels, and a fractional part would make shadow edges shimmer
    // while the camera moves.
    float texels = (b.x - a.x) * 2048;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f);
}

TEST_F(RenderDataTest, SkyPresetsAreNamedAndDistinct) {
    const auto& names = SkyMaterial::PresetNames();
    ASSERT_GE(names.size(), 4u);
    std::vector<Vector4> horizons;
    for (const std::string& name : names) {
        auto sky = SkyMaterial::Preset(name);
        ASSERT_TRUE(sky) << name;
        EXPECT_EQ(sky->name, name);
        EXPECT_NEAR(glm::length(sky->sunDirection), 1, 1e-5f);
        EXPECT_GT(sky->sunDirection.y, 0) << "the sun is above the horizon";
        // Each preset is compared with those before it, so every pair is compared once.
        for (const Vector4& h : horizons) EXPECT_NE(h, sky->horizon) << name;
        horizons.push_back(sky->horizon);
    }
    // An unknown name gives null and does not throw.
    EXPECT_EQ(SkyMaterial::Preset("Plaid"), nullptr);

    RenderSettings& settings = RenderSettings::Active();
    settings.UseSky(SkyMaterial::Preset("Sunset"));
    // Choosing a sky also sets the fog colour, so distant objects fade into a colour that suits
    // it.
    EXPECT_EQ(settings.fogColor, SkyMaterial::Preset("Sunset")->fogColor);
    // Compares addresses: the active settings are the scene's own object, so edits through either
    // reference reach the other.
    EXPECT_EQ(&RenderSettings::Of(*SceneManager::GetActiveScene()), &settings);
}

TEST_F(RenderDataTest, FogHidesEverythingBeyondItsOpaqueDistance) {
    RenderSettings fog;
    EXPECT_TRUE(std::isinf(fog.FogOpaqueDistance())) << "no fog";
    struct Case {
        FogMode mode;
        float density, end;
    };
    // Each case sets only the value its mode reads. Since ln 255 is 5.54, the exponential fog
    // should give about 5.54 / 0.01 = 554, and the squared one sqrt(5.54) / 0.004 = 588. Linear
    // fog is opaque at its end, 300.
    for (Case c : {Case{FogMode::Linear, 0, 300}, Case{FogMode::Exponential, 0.01f, 0},
                   Case{FogMode::ExponentialSquared, 0.004f, 0}}) {
        fog.fogMode = c.mode;
        fog.fogDensity = c.density;
        fog.fogEnd = c.end;
        float d = fog.FogOpaqueDistance();
        ASSERT_TRUE(std::isfinite(d));
        // What the shaders compute: at that distance less than one step in 255 shows.
        float shows = c.mode == FogMode::Linear        ? (c.end - d) / c.end
                      : c.mode == FogMode::Exponential ? std::exp(-c.density * d)
                                                       : std::exp(-std::pow(c.density * d, 2.0f));
        EXPECT_LE(shows, 1.0f / 255 + 1e-6f) << int(c.mode);
        // The lower bound keeps the distance from being needlessly far, which would pass the check
        // above but cull too little. Linear fog shows exactly 0 at its end, so its bound is
        // lowered by 1 to let that through.
        EXPECT_GT(shows, 0.9f / 255 - 1e-6f - (c.mode == FogMode::Linear ? 1 : 0)) << int(c.mode);
    }
    fog.fogMode = FogMode::Exponential;
    fog.fogDensity = 0;
    EXPECT_TRUE(std::isinf(fog.FogOpaqueDistance())) << "a fog of no density hides nothing";
}

TEST(ShaderSourcesTest, LightCountsRoundUpToTheCompiledSlots) {
    // Counts between slots go up, as 3 to 4 and 5 to 8, so no light is lost. Above the largest
    // slot they are held at 8, as 12 shows.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4},
                                         {4, 4}, {5, 8}, {8, 8}, {12, 8}};
    for (auto [count, slots] : cases)
        EXPECT_EQ(ShaderSources::LocalLightSlots(count), slots) << count;
    // Every variant the mesh pass can ask for is in the list the tests compile.
    auto all = ShaderSources::MeshVariants();
    for (bool textured : {false, true})
        for (int d = 1; d <= ShaderSources::maxDirectionalLights; ++d)
            for (int l : {0, 1, 2, 4, 8})
                EXPECT_NE(std::find(all.begin(), all.end(),
                                    ShaderSources::MeshVariant{true, textured, true, d, l}),
                          all.end());
    EXPECT_EQ(
        std::find(all.begin(), all.end(), ShaderSources::MeshVariant{true, false, true, 0, 0}),
        all.end())
        << "no shadow without a light to cast it";
}

TEST_F(RenderDataTest, TexturesRefusePixelsOfTheWrongSize) {
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
    Texture t(2, 2);
    // Four bytes per pixel by default: 2 * 2 * 4 = 16. The R8 mask further down needs one byte per
    // pixel, so 3.
    EXPECT_EQ(t.pixels().size(), 16u);
    auto before = t.version();
    EXPECT_THROW(t.SetPixels(std::vector<std::uint8_t>(15)), std::invalid_argument);
    EXPECT_EQ(t.version(), before) << "a refused change changes nothing";
    t.SetPixels(std::vector<std::uint8_t>(16, 7));
    EXPECT_GT(t.version(), before);
    Texture mask(3, 1, TextureFormat::R8);
    EXPECT_EQ(mask.pixels().size(), 3u);
    // Unlike a Texture, a render target brings a bad size into range instead of throwing: 99999
    // becomes 4096 and -5 becomes 1.
    RenderTexture target(99999, -5);
    EXPECT_EQ(target.width(), 4096);
    EXPECT_EQ(target.height(), 1);
    // A logic_error and not an invalid_argument: the target's texture takes no pixels from the CPU
    // at all, whatever their size.
    EXPECT_THROW(target.texture()->SetPixels({}), std::logic_error);
}

TEST(Batch2DTest, ColoursPackToTheNearestByteClampedWithNanAsZero) {
    const float nan = std::nanf("");
    // Rounding shows in 0.999, which is 254.7 and must become 255 where truncation would give 254,
    // and in 127.4 / 255, which must stay 127. NaN needs its own case because comparisons with it
    // are false and converting it to an integer is undefined.
    const struct {
        float channel;
        std::uint8_t byte;
    } cases[] = {{0, 0},   {1, 255}, {0.5f, 128},   {0.2f, 51},         {-0.3f, 0},
                 {4, 255}, {nan, 0}, {0.999f, 255}, {127.4f / 255, 127}};
    for (const auto& c : cases) {
        const Batch2D::PackedColor p = Batch2D::Pack({c.channel, c.channel, c.channel, c.channel});
        EXPECT_EQ(p, (Batch2D::PackedColor{c.byte, c.byte, c.byte, c.byte})) << c.channel;
    }
    // Each channel on its own.
    EXPECT_EQ(Batch2D::Pack(Colors::Hex(0x2f78ff, 0.25f)),
              (Batch2D::PackedColor{0x2f, 0x78, 0xff, 64}));
}

TEST(FrameStatsTest, PercentilesLeaveTheWarmUpOut) {
    FrameStats stats(2);
    stats.Add({1000, 900, 5, 999, 1});  // warm-up frames: start-up and uploads
    stats.Add({1000, 900, 5, 999, 1});
    // Frame times run from 1 to 100 ms, so the percentiles can be read off directly, and draw
    // calls cycle through 41, 42 and 40 with a mean of exactly 41. Either 1000 ms warm-up frame
    // would spoil the mean of 50.5.
    for (int i = 1; i <= 100; ++i) stats.Add({double(i), double(i) / 2, 0.5, 40 + i % 3, 1000});
    FrameStats::Summary s = stats.Summarize();
    EXPECT_EQ(s.frames, 100);
    EXPECT_DOUBLE_EQ(s.frameMsMean, 50.5);
    EXPECT_DOUBLE_EQ(s.frameMsP50, 50);
    EXPECT_DOUBLE_EQ(s.frameMsP99, 99);
    EXPECT_NEAR(s.fpsMean, 1000 / 50.5, 1e-9);
    // Taken from the 99th percentile of frame time, so it is the rate of the slow frames, about
    // 10, not of the fast ones.
    EXPECT_NEAR(s.fpsP99, 1000.0 / 99, 1e-9);
    EXPECT_EQ(s.drawCallsMax, 42);
    EXPECT_NEAR(s.cpuMsMean, 25.25, 1e-9);
    std::string report = stats.Report();
    EXPECT_NE(report.find("fps mean 19.8"), std::string::npos) << report;
    EXPECT_NE(report.find("draw calls 41.0"), std::string::npos) << report;
    // With no frames added the summary still has to come back, with a count of 0.
    EXPECT_EQ(FrameStats().Summarize().frames, 0);
}

}  // namespace
}  // namespace engine
