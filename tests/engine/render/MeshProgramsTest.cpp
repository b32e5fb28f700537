// Mesh program variants are compiled the first time a frame needs them and kept after.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Primitives.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrograms.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderSources.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderTest;

class MeshProgramsTest : public RenderTest {};

// Get builds a program on the first request and returns the same object for an equal variant.
// Comparing addresses proves this, as a rebuilt program would look alike but live elsewhere.
TEST_F(MeshProgramsTest, AVariantIsCompiledWhenFirstAskedForAndThenKept) {
    MeshPrograms programs(false);
    EXPECT_EQ(programs.compiled(), 0u) << "the variants proved at the start are not kept";
    const ShaderSources::MeshVariant lit{true, true, true, 2, 1};
    ShaderProgram& first = programs.Get(lit);
    EXPECT_EQ(&programs.Get(lit), &first);
    EXPECT_EQ(programs.compiled(), 1u);
    // Differs from the first variant, so the count must rise to 2.
    programs.Get({false, false, false, 0, 0});
    EXPECT_EQ(programs.compiled(), 2u);
}

// The first frame compiles its variants in the middle of drawing; the picture must not show it.
TEST_F(MeshProgramsTest, AFrameThatCompilesItsVariantsLooksLikeTheNext) {
    // From the origin, both boxes are in view at z 6, one on either side.
    MakeCamera({0, 0, 0});
    auto lit = Material::Create("lit", Colors::Hex(0x808080));
    for (float x : {-1.5f, 1.5f}) {
        GameObject& o = GameObject::Create("Box");
        o.transform().SetPosition({x, 0, 6});
        o.AddComponent<MeshRenderer>(Primitives::Shared(Primitives::Box()), lit);
    }
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({40, 30, 0});
    sun.AddComponent<Light>().shadows = false;
    GameObject& lamp = GameObject::Create("Lamp");
    lamp.transform().SetPosition({-1.5f, 0, 4});
    Light& point = lamp.AddComponent<Light>();
    point.type = LightType::Point;
    // The lamp is 2 from the left box's centre and about 3.6 from the right one's, so a range of
    // 2.5 reaches the left box alone. One frame thus holds two boxes under different lights.
    point.range = 2.5f;
    point.intensity = 10;

    // Nothing in the scene changes between the two renders, so any difference would come from
    // compiling during the first. The comparison is exact, without a tolerance.
    PixelImage compiling = Render();
    PixelImage ready = Render();
    EXPECT_EQ(compiling.pixels, ready.pixels);
}

}  // namespace
}  // namespace engine
