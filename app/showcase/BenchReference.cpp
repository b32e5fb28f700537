#include "app/showcase/BenchReference.h"

#include "app/showcase/ShowcaseKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Primitives.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/level/Spinner.h"

namespace showcase {

void BuildBenchReference(engine::Scene& scene) {
    constexpr int kCubes = 2001;
    auto cube = engine::Primitives::Shared(engine::Primitives::Box());
    auto material = engine::Material::Create("BenchCube", engine::Colors::Hex(0x3fa9ff),
                                             engine::Shading::Unlit);
    engine::Transform& grid = engine::GameObject::Create("Cubes", scene).transform();
    // 23 x 7 x 13 places (2,093), filled to 2,001 from the front.
    for (int i = 0; i < kCubes; ++i) {
        int x = i % 23, y = (i / 23) % 7, z = i / (23 * 7);
        engine::Vector3 at(float(x - 11) * 2.2f, float(y - 3) * 2.2f, float(z) * 2.2f);
        ShowcaseKit::Piece(grid, "Cube", cube, material, at,
                           engine::Math::Euler(0, float(i % 90), 0));
    }
    engine::GameObject& pivot = engine::GameObject::Create("Pivot", scene);
    pivot.transform().SetPosition({0, 0, 14});
    pivot.AddComponent<Spinner>(engine::Vec3::up, 6);
    engine::GameObject& eye = engine::GameObject::Create("Main Camera", &pivot.transform());
    eye.SetTag("MainCamera");
    eye.transform().SetLocalPosition({0, 22, -36});
    eye.transform().LookAt(pivot.transform().position());
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = engine::Colors::Hex(0x101828);
    // Fading the far rows into the background costs nothing per pixel (the fog comes from
    // the vertices) and gives the picture depth, and the smoke test real shades to see.
    engine::RenderSettings& settings = engine::RenderSettings::Of(scene);
    settings.fogMode = engine::FogMode::Linear;
    settings.fogColor = camera.backgroundColor;
    settings.fogStart = 25;
    settings.fogEnd = 90;
}

}  // namespace showcase
