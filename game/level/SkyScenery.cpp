/*
 * Fills the sky from one seeded random stream: islands with their trees first, then clouds, then a
 * single cloud sea that draws no numbers. Because the draws share that stream, adding, dropping or
 * moving one changes what is drawn after it, even with the same seed.
 */
#include "game/level/SkyScenery.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRandom.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/CourseKit.h"

using engine::Quaternion;
using engine::Vector3;
using engine::Math::Euler;

void SkyScenery::Build(engine::Transform& parent, const CourseKit& kit) const {
    engine::ParticleRandom random(seed);
    auto piece = [&](const char* name, auto mesh, auto material, Vector3 at, Quaternion turn,
                     Vector3 size) {
        engine::MeshRenderer& r = CourseKit::Piece(parent, name, mesh, material, at, turn, size);
        r.castShadows = false;
        r.receiveShadows = false;
    };
    const Quaternion upright(1, 0, 0, 0);
    for (int i = 0; i < islands; ++i) {
        // A full turn and a distance give a place on the ring. stretch.y scales Z, as the vector
        // has just two parts.
        const float angle = random.Range(0, 6.28318f), reach = random.Range(minReach, maxReach);
        const Vector3 at(centre.x + std::cos(angle) * reach * stretch.x,
                         random.Range(minHeight, maxHeight),
                         centre.z + std::sin(angle) * reach * stretch.y);
        const float size = random.Range(minSize, maxSize);
        const Quaternion turn = Euler(0, random.Range(0, 360), 0);
        // For size 20 the grass is scaled to 4.4 high and the rock to 14, with its middle 5.6
        // lower, so the rock hangs beneath a flat cap.
        piece("Island", kit.roughSphere, kit.grass, at, turn, {size, size * 0.22f, size * 0.9f});
        piece("IslandRock", kit.roughSphere, kit.rock, at - Vector3(0, size * 0.28f, 0), turn,
              {size * 0.86f, size * 0.7f, size * 0.78f});
        // The fraction is cut off, so with maxTrees 3 the range 0 to 3.99 gives 0 to 3 trees, each
        // about equally likely. With maxTrees 0 no number is drawn.
        const int trees = maxTrees > 0 ? int(random.Range(0, float(maxTrees) + 0.99f)) : 0;
        for (int t = 0; t < trees; ++t) {
            const Vector3 foot = at + Vector3(random.Range(-0.25f, 0.25f) * size, size * 0.09f,
                                              random.Range(-0.25f, 0.25f) * size);
            const float h = random.Range(3, 6);
            piece("Trunk", kit.cylinder, kit.trunk, foot + Vector3(0, h * 0.5f, 0), upright,
                  {0.7f, h, 0.7f});
            piece("Leaves", kit.blob, kit.leaves, foot + Vector3(0, h + 1.2f, 0), upright,
                  Vector3(h * 0.9f));
        }
    }
    for (int i = 0; i < clouds; ++i) {
        const Vector3 at(random.Range(cloudsFrom.x, cloudsTo.x),
                         random.Range(cloudsFrom.y, cloudsTo.y),
                         random.Range(cloudsFrom.z, cloudsTo.z));
        const float size = random.Range(minCloud, maxCloud);
        piece("Cloud", kit.blob, kit.cloud, at, Euler(0, random.Range(0, 360), 0),
              {size, size * 0.25f, size * 0.6f});
    }
    piece("CloudSea", kit.plane, kit.cloudSea, sea, upright, {5000, 1, 5000});
}
