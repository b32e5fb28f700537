// The phone path: every program compiles as GLSL ES 3.00 on an OpenGL ES 3.0 context, and
// the whole renderer draws a frame there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/geometry/Primitives.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkyMaterial.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

// Mesa offers ES 3.2; held to 3.0, anything newer the renderer leans on fails here.
const bool kHeldToEs30 = setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0) == 0;

// Runs the render fixture on the ES context instead of the desktop one.
class GlesTest : public test::RenderTest {
protected:
    GlesTest() : RenderTest(true) {}
};

TEST_F(GlesTest, EveryShaderCompilesAsGlslEs300) {
    // The override is set during static initialisation, before a test can create a context. It
    // does not replace a value already in the environment, so the version string is checked as
    // well.
    ASSERT_TRUE(kHeldToEs30);
    ASSERT_TRUE(SharedWindow(true).gles());
    EXPECT_NE(SharedWindow(true).glVersion().find("OpenGL ES 3.0"), std::string::npos)
        << SharedWindow(true).glVersion();
    std::vector<ShaderSource> all = ShaderSources::All();
    // Mesh programs are generated per variant, so their sources are added to the fixed list.
    for (const ShaderSources::MeshVariant& v : ShaderSources::MeshVariants())
        all.push_back(ShaderSources::Mesh(v));
    for (const ShaderSource& s : all) {
        SCOPED_TRACE(s.name);
        // A failed build shows as an exception; the trace above names the shader.
        EXPECT_NO_THROW(ShaderProgram(s.name, s.vertex, s.fragment, true));
    }
}

TEST_F(GlesTest, TheRendererDrawsAFrameOnEs) {
    Renderer& renderer = SharedRenderer(true);
    // Looking down 15 degrees from height 2, the line of sight falls 6 * tan(15°), about 1.61, on
    // its way to the cube, and passes 0.39 above its centre. The middle pixel therefore shows the
    // cube.
    Camera& camera = MakeCamera({0, 2, -6}, {15, 0, 0});
    // Sky, fog, shadows and flare are all switched on, so that one frame takes the renderer
    // through them together on ES.
    camera.clearFlags = CameraClear::Sky;
    RenderSettings::Active().UseSky(SkyMaterial::Preset("Day"));
    RenderSettings::Active().fogMode = FogMode::Exponential;
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    Light& light = sun.AddComponent<Light>();
    light.shadows = true;
    light.flareBrightness = 1;
    GameObject& cube = GameObject::Create("Cube");
    cube.AddComponent<MeshRenderer>(Primitives::Shared(Primitives::Box()),
                                    Material::Create("orange", Colors::Hex(0xff8020)));
    PixelImage image = Render();
    Vector4 center = Pixel(image, kWidth / 2, kHeight / 2);
    // The material has red 1.0 and blue 0.125; the margin of 0.2 leaves room for light and fog.
    EXPECT_GT(center.r, center.b + 0.2f) << "the orange cube";
    // Drawing the cube once would not be enough to pass.
    EXPECT_GT(renderer.stats().drawCalls, 2);
}

}  // namespace
}  // namespace engine
