// The renderer on a real GL 3.3 core context under SDL's offscreen driver: what lands on
// which pixels.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/geometry/Primitives.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/render/Batch2D.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkyMaterial.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using test::RenderTest;

// Mesa offers 4.5; held to 3.3 and GLSL 3.30, anything newer the renderer leans on fails.
const bool kHeldTo33 = setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0) == 0 &&
                       setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0) == 0;

// Frames are rendered and captured at this size, so these values serve both for computing the
// expected pixel and for addressing it.
constexpr int W = RenderTest::kWidth, H = RenderTest::kHeight;

// Compares red, green and blue one by one and ignores alpha. The default tolerance of 0.02 is
// about 5 steps of 255, enough for rounding but not for a wrong colour.
bool Near(const Vector4& a, const Vector4& b, float tolerance = 0.02f) {
    return glm::all(glm::lessThanEqual(glm::abs(Vector3(a) - Vector3(b)), Vector3(tolerance)));
}

// Text for failure messages. It leaves alpha out, as Near does.
std::string Show(const Vector4& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Adds the scene pieces that most cases share. GoogleTest builds a new fixture for every test, so
// a case may change the red material without affecting the next one, while the window and the
// renderer behind it stay the same within the process.
class RendererTest : public RenderTest {
protected:
    MeshRenderer& Place(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                        const Vector3& at, const Vector3& scale = Vec3::one) {
        // The name is read here, before the material is moved from in the return statement. Moving
        // it earlier would leave a null pointer to read from.
        GameObject& o = GameObject::Create(material->name);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    // One mesh object for all placements, so repeated boxes can be drawn together.
    std::shared_ptr<const Mesh> box = Primitives::Shared(Primitives::Box());
    // Unlit, so a pixel it covers has exactly this colour whatever the lights and ambient are, and
    // can be compared directly.
    std::shared_ptr<Material> red = Material::Create("red", Colors::Hex(0xff0000), Shading::Unlit);
    // Must stay equal to the background that MakeCamera sets, because the cases use it to mean
    // that nothing was drawn at a pixel.
    const Vector4 background = Colors::Hex(0x000040);
};

TEST_F(RendererTest, WithNoCameraTheFrameIsBlack) {
    // The overrides are set during static initialisation, before a test creates the context. If
    // setting them failed, the version check below would mean nothing.
    ASSERT_TRUE(kHeldTo33);
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix 3.3.
    EXPECT_EQ(SharedWindow().glVersion().rfind("3.3", 0), 0u) << SharedWindow().glVersion();
    // There is something to draw, so a black frame proves that the camera is what was missing.
    Place(box, red, {0, 0, 5});
    PixelImage image = Render();
    for (auto [x, y] : {std::pair{0, 0}, {W / 2, H / 2}, {W - 1, H - 1}})
        EXPECT_TRUE(Near(Pixel(image, x, y), Colors::black)) << Show(Pixel(image, x, y));
}

// A cube 1 m wide, 5 m ahead, with a 60 degree view 120 pixels high: its front face, 4.5 m
// away, covers 120 / (2 * 4.5 * tan 30) = 23 pixels around the centre. Shifted 1 m right and
// up it lands 23 pixels right and up.
TEST_F(RendererTest, APrimitiveLandsOnTheExpectedPixels) {
    MakeCamera({0, 0, 0});
    MeshRenderer& cube = Place(box, red, {0, 0, 5});
    PixelImage image = Render();
    // Gives 120 / 5.196 = 23.1 pixels for each metre at the front face, so half the cube is 11
    // pixels.
    const float pixelsPerMetre = float(H) / (2 * 4.5f * std::tan(30 * Math::Deg2Rad));
    const int half = int(pixelsPerMetre / 2);
    EXPECT_TRUE(Near(Pixel(image, W / 2, H / 2), Colors::Hex(0xff0000)));
    // The checks keep 2 pixels away from the edge on both sides, so rasterisation rounding cannot
    // decide them: red at 9 pixels from the centre, background at 13.
    EXPECT_TRUE(Near(Pixel(image, W / 2 + half - 2, H / 2 + half - 2), Colors::Hex(0xff0000)));
    EXPECT_TRUE(Near(Pixel(image, W / 2 + half + 2, H / 2), background));
    EXPECT_TRUE(Near(Pixel(image, W / 2, H / 2 - half - 2), background));

    cube.transform().SetPosition({1, 1, 5});
    image = Render();
    // One metre is 23 pixels, so the face is now centred on (103, 83) and its left edge is near x
    // 91, which leaves the screen centre at x 80 free.
    int cx = W / 2 + int(pixelsPerMetre), cy = H / 2 + int(pixelsPerMetre);
    EXPECT_TRUE(Near(Pixel(image, cx, cy), Colors::Hex(0xff0000))) << "right and up on screen";
    EXPECT_TRUE(Near(Pixel(image, W / 2, H / 2), background));
    // The mirrored spot is x 160 - 103 = 57. It would be red if the X axis were flipped.
    EXPECT_TRUE(Near(Pixel(image, W - cx, cy), background)) << "not mirrored";
}

TEST_F(RendererTest, OnlyTheOutsideOfASurfaceIsDrawn) {
    auto plane = Primitives::Shared(Primitives::Plane(4, 4));
    Place(plane, red, {0, 0, 0});
    Camera& camera = MakeCamera({0, 3, 0}, {90, 0, 0});  // looking down at its top
    EXPECT_TRUE(Near(Pixel(Render(), W / 2, H / 2), Colors::Hex(0xff0000)));
    camera.transform().SetPosition({0, -3, 0});
    camera.transform().SetEulerAngles({270, 0, 0});  // from below: its back is culled
    EXPECT_TRUE(Near(Pixel(Render(), W / 2, H / 2), background));
    // The placed renderer shares this material, so the change takes effect in the next frame
    // without placing the plane again.
    red->doubleSided = true;
    EXPECT_TRUE(Near(Pixel(Render(), W / 2, H / 2), Colors::Hex(0xff0000)));
}

TEST_F(RendererTest, DisabledAndInactiveRenderersDrawNothing) {
    MakeCamera({0, 0, 0});
    MeshRenderer& cube = Place(box, red, {0, 0, 5});
    cube.SetEnabled(false);
    EXPECT_TRUE(Near(Pixel(Render(), W / 2, H / 2), background));
    cube.SetEnabled(true);
    // The component is enabled again first, so the inactive object is the only reason left for the
    // cube to be absent.
    cube.gameObject().SetActive(false);
    EXPECT_TRUE(Near(Pixel(Render(), W / 2, H / 2), background));
    cube.gameObject().SetActive(true);
    EXPECT_TRUE(Near(Pixel(Render(), W / 2, H / 2), Colors::Hex(0xff0000)));
}

TEST_F(RendererTest, CamerasDrawInOrderOfDepthAndADisabledOneNotAtAll) {
    Camera& low = MakeCamera({0, 0, 0});
    Camera& high = MakeCamera({0, 0, 0});
    low.depth = 0;
    high.depth = 1;
    high.backgroundColor = Colors::Hex(0x00ff00);
    low.backgroundColor = Colors::Hex(0x0000ff);
    // Both cameras clear the whole window, so the pixel shows which one drew last. Higher depth
    // draws later and ends on top.
    EXPECT_TRUE(Near(Pixel(Render(), 5, 5), Colors::Hex(0x00ff00)));
    high.depth = -1;
    EXPECT_TRUE(Near(Pixel(Render(), 5, 5), Colors::Hex(0x0000ff)));
    // With the top camera gone, the green one that was underneath must show again.
    low.SetEnabled(false);
    EXPECT_TRUE(Near(Pixel(Render(), 5, 5), Colors::Hex(0x00ff00)));
    EXPECT_TRUE(low.gameObject().activeInHierarchy());
    // An overlay camera keeps what is below it and draws only its own part of the screen.
    low.SetEnabled(true);
    low.depth = 2;
    // Clears depth but not colour, so the other camera's picture stays while this one's box is not
    // hidden by depths left from it.
    low.clearFlags = CameraClear::DepthOnly;
    low.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    Place(box, red, {0, 0, 3});
    PixelImage image = Render();
    EXPECT_TRUE(Near(Pixel(image, 5, 5), Colors::Hex(0x00ff00)));
    // The green camera also draws the box, but its face is 2.5 m away and about 42 pixels wide
    // around the centre, so it ends near (101, 81). Red at (120, 90), the middle of the overlay's
    // quarter, can come only from the overlay camera.
    EXPECT_TRUE(Near(Pixel(image, W * 3 / 4, H * 3 / 4), Colors::Hex(0xff0000)));
}

TEST_F(RendererTest, RepeatedMeshesAreOneDrawCallPerMeshAndMaterial) {
    // Raised, set back and tilted down so that the whole grid is in view. The count of 2000 below
    // also proves that nothing was culled.
    MakeCamera({0, 30, -60}, {25, 0, 0});
    auto blue = Material::Create("blue", Colors::Hex(0x2040ff));
    auto ramp = Primitives::Shared(Primitives::Ramp());
    for (int i = 0; i < 2000; ++i) {
        // Fifty columns by forty rows: i = 120 lands in column 20 of row 2, at (-5, 0, 2).
        Vector3 at(float(i % 50) - 25, 0, float(i / 50));
        // The mesh alternates with every object and the material with every second one, so i % 4
        // runs through all four pairs, 500 objects each. Neighbours in creation order differ, so
        // the renderer has to gather matching ones itself.
        Place(i % 2 ? box : ramp, i % 4 < 2 ? red : blue, at);
    }
    Render();
    const RenderStats& stats = SharedRenderer().stats();
    EXPECT_EQ(stats.drawCalls, 4) << "two meshes times two materials";
    EXPECT_EQ(stats.objectsDrawn, 2000);
}

// Culling leaves out what cannot be seen: outside the view, lost in the fog, or too
// small to cover a pixel.
TEST_F(RendererTest, OnlyWhatCanBeSeenIsDrawn) {
    Camera& camera = MakeCamera({0, 0, 0});
    // Far beyond every object, so the far plane cannot be what removes the ones in the fog.
    camera.farClipPlane = 5000;
    RenderSettings& settings = RenderSettings::Active();
    settings.fogMode = FogMode::Linear;
    settings.fogEnd = 400;
    struct Case {
        const char* name;
        Vector3 at, scale;
        bool drawn;
    };
    // What counts is the nearest face, not the centre. At 450 with size 40 it is at 430, past the
    // fog's end at 400, but at 420 with size 60 it is at 390, still inside. The speck covers 0.05
    // * 120 / (2 * 300 * tan 30) = 0.02 pixels.
    const Case cases[] = {
        {"in view", {0, 0, 20}, {1, 1, 1}, true},
        {"behind", {0, 0, -20}, {1, 1, 1}, false},
        {"past the fog", {0, 0, 450}, {40, 40, 40}, false},
        {"big enough to reach into the fog's near side", {0, 0, 420}, {60, 60, 60}, true},
        {"a speck far away", {0, 0, 300}, {0.05f, 0.05f, 0.05f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& r = Place(box, red, c.at, c.scale);
        Render();
        EXPECT_EQ(SharedRenderer().stats().objectsDrawn, c.drawn ? 1 : 0);
        // Takes the object out of the scene, so the next case counts only its own.
        r.gameObject().SetActive(false);
    }
}

// A point light brightens what it reaches and nothing beyond, and costs only the groups
// of objects it reaches.
TEST_F(RendererTest, PointLightsLightWhatTheyReach) {
    MakeCamera({0, 0, 0});
    auto gray = Material::Create("gray", Colors::Hex(0x808080));
    Place(box, gray, {-1.5f, 0, 6});
    Place(box, gray, {1.5f, 0, 6});
    // The same colour from above and below, so ambient light does not depend on which way a face
    // points.
    RenderSettings::Active().ambientSky = RenderSettings::Active().ambientGround =
        Colors::Hex(0x202020);
    Camera& camera = *Camera::main();
    // The centre of each cube's front face, half a metre before its middle. These pixels stay
    // valid for both pictures because the camera does not move.
    Vector3 left = camera.WorldToScreenPoint({-1.5f, 0, 5.5f}, W, H);
    Vector3 right = camera.WorldToScreenPoint({1.5f, 0, 5.5f}, W, H);
    // Taken before the lamp exists, so it shows ambient light only and is the baseline for both
    // cubes.
    PixelImage dark = Render();
    GameObject& lamp = GameObject::Create("Lamp");
    lamp.transform().SetPosition({-1.5f, 0, 4});
    Light& light = lamp.AddComponent<Light>();
    light.type = LightType::Point;
    light.color = Colors::Hex(0xff4020);
    light.intensity = 20;
    // The left face is 1.5 m from the lamp and within reach. The nearest point of the right cube,
    // at x 1 and z 5.5, is sqrt(2.5² + 1.5²) = 2.9 m away and outside.
    light.range = 2.5f;
    PixelImage lit = Render();
    EXPECT_GT(Pixel(lit, int(left.x), int(left.y)).r,
              Pixel(dark, int(left.x), int(left.y)).r + 0.2f);
    EXPECT_NEAR(Pixel(lit, int(right.x), int(right.y)).r, Pixel(dark, int(right.x), int(right.y)).r,
                0.01f)
        << "out of its range";
    // The cubes share mesh and material and would otherwise fit in one draw call. Only the
    // difference in lights splits them.
    EXPECT_EQ(SharedRenderer().stats().drawCalls, 2) << "the lit cube and the other are two groups";
}

TEST_F(RendererTest, TheShadowSwitchChangesThePicture) {
    auto white = Material::Create("white", Colors::Hex(0xd0d0d0));
    Place(Primitives::Shared(Primitives::Plane(20, 20)), white, {0, 0, 0});
    Place(box, white, {0, 1.5f, 0}, {2, 0.2f, 2});  // a slab floating over the floor
    MakeCamera({0, 6, -6}, {45, 0, 0});
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});  // straight down
    Light& light = sun.AddComponent<Light>();
    light.shadows = true;
    light.shadowStrength = 1;
    // Some ambient light remains, so a shadowed floor is dark but not black. The comparison below
    // therefore asks for less than half and not for zero.
    RenderSettings::Active().ambientSky = RenderSettings::Active().ambientGround =
        Colors::Hex(0x202020);

    // The floor just in front of the slab, seen past its near edge.
    Camera& camera = *Camera::main();
    // This point is under the slab, which covers z -1 to 1. The line of sight from the camera
    // passes the slab's height between about z -1.4 and -1.2, just short of its edge, so the pixel
    // shows the floor and not the slab.
    Vector3 shaded = camera.WorldToScreenPoint({0, 0, 0.3f}, W, H);
    Vector3 open = camera.WorldToScreenPoint({0, 0, -3}, W, H);
    PixelImage withShadows = Render();
    // Nothing else changes between the two pictures, so any difference comes from the switch.
    light.shadows = false;
    PixelImage without = Render();
    float shadedWith = Pixel(withShadows, int(shaded.x), int(shaded.y)).g;
    float shadedWithout = Pixel(without, int(shaded.x), int(shaded.y)).g;
    EXPECT_LT(shadedWith, shadedWithout * 0.5f) << "under the slab is dark only with shadows";
    // The control point: if the switch changed the lighting itself, the floor away from the slab
    // would differ too.
    EXPECT_NEAR(Pixel(withShadows, int(open.x), int(open.y)).g,
                Pixel(without, int(open.x), int(open.y)).g, 0.02f)
        << "the open floor is lit either way";
}

// A picture for a menu is taken in the middle of a scene with its own haze and shadows: the
// camera's own look replaces the scene's, and a shadow reach of 0 draws no shadow map.
TEST_F(RendererTest, ACamerasOwnLookReplacesTheScenesFogAndShadows) {
    auto white = Material::Create("white", Colors::Hex(0xd0d0d0));
    Place(Primitives::Shared(Primitives::Plane(20, 20)), white, {0, 0, 0});
    Place(box, white, {0, 1.5f, 0}, {2, 0.2f, 2});
    Camera& camera = MakeCamera({0, 6, -6}, {45, 0, 0});
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});
    Light& light = sun.AddComponent<Light>();
    light.shadows = true;
    light.shadowStrength = 1;
    RenderSettings& scene = RenderSettings::Active();
    scene.ambientSky = scene.ambientGround = Colors::Hex(0x202020);
    const Vector3 shaded = camera.WorldToScreenPoint({0, 0, 0.3f}, W, H);
    const int sx = int(shaded.x), sy = int(shaded.y);

    // A copy taken while the scene has no fog, so later edits to the scene's settings do not reach
    // it. It keeps the same ambient light, which makes the pictures comparable.
    auto own = std::make_shared<RenderSettings>(scene);
    own->shadowDistance = 0;
    // The camera holds the same object as this pointer, so the edits to own further down apply
    // from the next frame without assigning it again.
    camera.look = own;
    const float unshadowed = Pixel(Render(), sx, sy).g;
    // The floor point is about 8.7 m from the camera, well within a reach of 30.
    own->shadowDistance = 30;
    EXPECT_LT(Pixel(Render(), sx, sy).g, unshadowed * 0.5f) << "its own reach draws the shadow";

    // A red haze over the grey floor.
    const RenderSettings before = scene;
    scene.fogMode = FogMode::Linear;
    scene.fogStart = 0;
    scene.fogEnd = 20;
    scene.fogColor = Colors::Hex(0xff0000);
    own->shadowDistance = 0;
    const Vector4 clear = Pixel(Render(), sx, sy);
    // The floor is grey, so equal red and green mean that no red haze was mixed in.
    EXPECT_NEAR(clear.r, clear.g, 0.02f) << "the scene's fog is not its own";
    camera.look = nullptr;
    // At about 8.7 m of the 20 m fog range the haze is over 40 percent, so red clearly outweighs
    // green once the scene's settings apply again.
    const Vector4 hazy = Pixel(Render(), sx, sy);
    EXPECT_GT(hazy.r, hazy.g + 0.1f) << "without a look of its own: the scene's";
    scene = before;  // the next case's scene may have the same handle
}

// A picture of an object on a clear backdrop: what the camera drew is opaque, the rest keeps
// the clear colour's alpha, so the 2D batch shows whatever lies under the picture there.
TEST_F(RendererTest, ARenderTexturesClearAlphaLetsWhatIsBelowShowThrough) {
    auto picture = std::make_shared<RenderTexture>(64, 64);
    Camera& booth = MakeCamera({0, 0, 0});
    booth.targetTexture = picture;
    // Yellow with alpha 0. Yellow appears nowhere else here, so if the clear colour were shown in
    // spite of its alpha, the last check would catch it.
    booth.backgroundColor = Color(1, 1, 0, 0);
    Place(box, red, {0, 0, 3});
    EXPECT_EQ(booth.framesRendered(), 0);
    Render();
    EXPECT_EQ(booth.framesRendered(), 1) << "the picture is there to take away";
    // The batch draws straight onto the window after the frame is finished, and Capture then reads
    // both together.
    Batch2D& batch = SharedRenderer().batch();
    batch.Begin(W, H);
    // The blue goes first and covers the window, because the picture drawn after it must have
    // something known beneath it.
    batch.Draw({0, 0, float(W), float(H)}, Colors::Hex(0x0000ff));
    batch.Draw({10, 10, 64, 64}, Colors::white, picture->texture());
    batch.End();
    PixelImage image = Screenshot::Capture(W, H);
    // The picture starts at (10, 10), so its middle is at (42, 42). The box is about 22 pixels
    // wide there and does not reach (12, 12), which shows only the cleared part.
    EXPECT_TRUE(Near(Pixel(image, 10 + 32, 10 + 32), Colors::Hex(0xff0000))) << "the box";
    EXPECT_TRUE(Near(Pixel(image, 12, 12), Colors::Hex(0x0000ff))) << "clear: what is below";
}

TEST_F(RendererTest, ACameraRendersIntoATextureTheBatchThenDraws) {
    auto picture = std::make_shared<RenderTexture>(64, 64);
    Camera& preview = MakeCamera({0, 0, 0});
    preview.targetTexture = picture;
    // Opaque this time, so the background has to arrive on the window as yellow, unlike the clear
    // backdrop in the case above.
    preview.backgroundColor = Colors::Hex(0xffff00);
    Place(box, red, {0, 0, 3});
    Render();
    // Drawn 1:1 on the window by the 2D batch, as a garage menu would.
    Batch2D& batch = SharedRenderer().batch();
    batch.Begin(W, H);
    batch.Draw({10, 10, 64, 64}, Colors::white, picture->texture());
    batch.End();
    PixelImage image = Screenshot::Capture(W, H);
    EXPECT_TRUE(Near(Pixel(image, 10 + 32, 10 + 32), Colors::Hex(0xff0000))) << "the box";
    EXPECT_TRUE(Near(Pixel(image, 12, 12), Colors::Hex(0xffff00))) << "the preview's background";
    // The only camera draws into the texture, so outside the picture the window is as black as
    // with no camera at all.
    EXPECT_TRUE(Near(Pixel(image, 100, 100), Colors::black)) << "no camera on the window";
}

TEST_F(RendererTest, TheBatchDrawsInPixelsFromTheBottomLeftAndClips) {
    // No camera exists, so this leaves a black window as a known start for the batch.
    Render();
    // Top row red, bottom row blue, as a picture file stores them.
    auto texture = std::make_shared<Texture>(
        1, 2, TextureFormat::Rgba8, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
    // Without this, stretching two texels over 20 pixels would blend red into blue, and the halves
    // could not be checked as flat colours.
    texture->filter = TextureFilter::Nearest;
    texture->mipmaps = false;
    Batch2D& batch = SharedRenderer().batch();
    batch.Begin(W, H);
    batch.Draw({0, 0, 20, 10}, Colors::Hex(0x00ff00));
    batch.Draw({40, 40, 10, 20}, Colors::white, texture);
    // Lets through x 100 to 109 and y 0 to 9 only. The white rectangle covers 95 to 114 by 0 to
    // 19, so it sticks out on the left, on the right and at the top.
    batch.SetScissor({100, 0, 10, 10});
    batch.Draw({95, 0, 20, 20}, Colors::white);
    // The next rectangle lies outside the scissor and would vanish if it were still set.
    batch.ClearScissor();
    // Applies to what is drawn after it: the green, red and blue drawn earlier in the same batch
    // must keep their colours.
    batch.SetSaturation(0);
    batch.Draw({130, 100, 10, 10}, Colors::Hex(0xff0000));
    batch.End();
    PixelImage image = Screenshot::Capture(W, H);
    EXPECT_TRUE(Near(Pixel(image, 0, 0), Colors::Hex(0x00ff00)));
    EXPECT_TRUE(Near(Pixel(image, 19, 9), Colors::Hex(0x00ff00)));
    // A rectangle 20 by 10 from the origin fills pixels 0 to 19 and 0 to 9, so (20, 10) is the
    // first one outside at its corner.
    EXPECT_TRUE(Near(Pixel(image, 20, 10), Colors::black));
    EXPECT_TRUE(Near(Pixel(image, 45, 55), Colors::Hex(0xff0000))) << "the picture's top is up";
    EXPECT_TRUE(Near(Pixel(image, 45, 45), Colors::Hex(0x0000ff)));
    EXPECT_TRUE(Near(Pixel(image, 105, 5), Colors::white));
    EXPECT_TRUE(Near(Pixel(image, 97, 5), Colors::black)) << "clipped";
    EXPECT_TRUE(Near(Pixel(image, 105, 15), Colors::black)) << "clipped";
    Vector4 gray = Pixel(image, 135, 105);
    EXPECT_NEAR(gray.r, gray.g, 0.02f) << "desaturated";
    // Equal channels alone would also hold for black, so the pixel must have kept some brightness.
    EXPECT_GT(gray.r, 0.2f);
    EXPECT_THROW(batch.Draw({0, 0, 1, 1}, Colors::white), std::logic_error) << "outside Begin";
}

TEST_F(RendererTest, SkyFogAndParticlesColourThePicture) {
    Camera& camera = MakeCamera({0, 0, 0});
    camera.clearFlags = CameraClear::Sky;
    RenderSettings& settings = RenderSettings::Active();
    std::vector<Vector4> skies;
    for (const std::string& name : SkyMaterial::PresetNames()) {
        settings.UseSky(SkyMaterial::Preset(name));
        Vector4 c = Pixel(Render(), W / 2, H / 2);
        // Tighter than the usual tolerance, since two presets may be close at the horizon and
        // still count as different.
        for (const Vector4& other : skies) EXPECT_FALSE(Near(c, other, 0.01f)) << name;
        skies.push_back(c);
    }

    // Far away in thick fog, a red box takes the fog's colour.
    settings.fogMode = FogMode::Linear;
    settings.fogStart = 10;
    settings.fogEnd = 50;
    settings.fogColor = Colors::Hex(0x80ff80);
    // At 49.5 m the fog is (49.5 - 10) / (50 - 10) = 98.75 percent, so a trace of red remains,
    // which the tolerance of 0.03 absorbs.
    MeshRenderer& far = Place(box, red, {0, 0, 50}, {20, 20, 1});  // its face 49.5 m away
    EXPECT_TRUE(Near(Pixel(Render(), W / 2, H / 2), settings.fogColor, 0.03f));
    // The face is now 4.5 m away, before the fog starts at 10, so the plain red must come back.
    far.transform().SetPosition({0, 0, 5});
    far.transform().SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Near(Pixel(Render(), W / 2, H / 2), Colors::Hex(0xff0000), 0.03f)) << "near: clear";
    far.gameObject().SetActive(false);
    settings.fogMode = FogMode::Off;

    // Taken with the box and the fog switched off, so only the sky lies behind the particles.
    Vector4 before = Pixel(Render(), W / 2, H / 2);
    GameObject& emitter = GameObject::Create("Sparks");
    emitter.transform().SetPosition({0, 0, 4});
    ParticleSettings flare = ParticlePresets::NitrousFlame();
    flare.space = ParticleSpace::Local;
    emitter.AddComponent<ParticleSystem>(flare);
    // Gives the emitter a third of a second's worth of frames at 60 per second to send out
    // particles. Right after creation there may be nothing to see.
    Frames(20);
    Vector4 after = Pixel(Render(), W / 2, H / 2);
    // Sums the channels, because the test asks only that light is added, not which colour it has.
    EXPECT_GT(after.b + after.r + after.g, before.b + before.r + before.g + 0.1f)
        << "glows add light";
}

// Meshes and textures are plain data that come and go with scenes; the GL objects behind
// them go with them instead of piling up.
TEST_F(RendererTest, GpuCopiesOfMeshesAndTexturesGoWhenTheyDo) {
    MakeCamera({0, 0, 0});
    GpuResources& gpu = SharedRenderer().resources();
    // The first frame comes before the counts are read, so whatever the renderer uploads for
    // itself belongs to the baseline.
    Render();
    const std::size_t meshes = gpu.meshCount(), textures = gpu.textureCount();
    {
        auto material = Material::Create("textured", Colors::white);
        material->texture = Texture::Solid(Colors::Hex(0x00ff00));
        MeshRenderer& r = Place(Primitives::Shared(Primitives::Sphere()), material, {0, 0, 4});
        Vector4 seen = Pixel(Render(), W / 2, H / 2);
        // The sphere is lit, so its exact colour is not known. Green standing out from red is
        // enough to prove that the texture was used.
        EXPECT_GT(seen.g, seen.r + 0.1f) << "the texture is on the sphere";
        EXPECT_EQ(gpu.meshCount(), meshes + 1);
        EXPECT_EQ(gpu.textureCount(), textures + 1);
        // The copies can go only when the last owner lets go: the renderer on this object, and the
        // local material at the end of the block. That is why the block exists.
        Destroy(r.gameObject());
        Frames(1);
    }
    // The counts are read after another rendered frame, so the renderer has had the chance to drop
    // the copies that lost their owner.
    Render();
    EXPECT_EQ(gpu.meshCount(), meshes);
    EXPECT_EQ(gpu.textureCount(), textures);
}

TEST_F(RendererTest, ScreenshotsAreWrittenAtTheWindowsSize) {
    MakeCamera({0, 0, 0});
    Place(box, red, {0, 0, 5});
    PixelImage image = Render();
    test::TempDir dir;
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(dir / "shot.png", image, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels in memory, so the offsets below hold whatever the
    // file stores. The count in the file itself goes to channels.
    unsigned char* data = stbi_load((dir / "shot.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    // The file's first row is the picture's top.
    const unsigned char* topLeft = data;
    // Third byte is blue. The corner shows the background 0x000040, so 0x40 proves both the colour
    // and its channel order.
    EXPECT_EQ(topLeft[2], 0x40);
    // Skips 60 rows of 160 pixels and then 80 pixels, at four bytes each, to reach the middle of
    // the red box.
    const unsigned char* centre = data + (std::size_t(H / 2) * W + W / 2) * 4;
    EXPECT_EQ(centre[0], 255);
    // The decoded buffer belongs to the caller and must be released with the library's own
    // function.
    stbi_image_free(data);

    // A folder that does not exist gives false and a message naming the path. Nothing is thrown,
    // so callers have to check the result.
    EXPECT_FALSE(Screenshot::WritePng(dir / "no/such/dir/shot.png", image, error));
    EXPECT_NE(error.find("no/such/dir/shot.png"), std::string::npos) << error;
}

TEST_F(RendererTest, AShaderThatFailsToCompileIsReportedWithItsNameAndTheDriversLog) {
    test::LogCapture log;
    // A vertex stage that is known to work, so the failure can only come from the fragment stage
    // and the message must name that one.
    const ShaderSource good = ShaderSources::Mesh({false, false, false, 0, 0});
    const std::string broken = "void main() { fragColor = undefinedThing; }";
    try {
        ShaderProgram program("Broken", good.vertex, broken, false);
        // Reached only if the constructor did not throw, which would itself be the failure.
        FAIL() << "compiled";
    } catch (const ShaderError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("'Broken'"), std::string::npos) << what;
        EXPECT_NE(what.find("fragment"), std::string::npos) << what;
        EXPECT_NE(what.find("undefinedThing"), std::string::npos) << "the driver's log: " << what;
    }
    // The error is both thrown and logged, and logged once, so one broken shader does not fill the
    // log.
    EXPECT_EQ(log.ErrorsWith({"'Broken'", "did not compile"}), 1);
    // Stages that compile alone but disagree fail at link time.
    const std::string vertex =
        "uniform float uShared;\nvoid main() { gl_Position = vec4(uShared); }";
    // Declares uShared as vec2 while the vertex stage has it as float. Each stage is valid by
    // itself, but a uniform shared by two stages must have one type, so the conflict appears only
    // when they are linked.
    const std::string fragment =
        "uniform vec2 uShared;\nlayout(location = 0) out vec4 fragColor;\n"
        "void main() { fragColor = vec4(uShared, 0.0, 1.0); }";
    try {
        ShaderProgram program("Unlinked", vertex, fragment, false);
        FAIL() << "linked";
    } catch (const ShaderError& e) {
        EXPECT_NE(std::string(e.what()).find("'Unlinked' did not link"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace engine
