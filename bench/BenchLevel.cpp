/*
 * Lays a 40 by 25 grid of box-collider tiles and hangs ten rows of ten rigid bodies over its
 * middle, with every position computed from the loop index so each build gives the same layout.
 */
#include "bench/BenchLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace bench {

using namespace engine;

void BuildTilesAndCrates(bool keepLaneClear) {
    for (int i = 0; i < 1000; ++i) {
        auto& tile = GameObject::Create("Tile");
        // Blocks replace the floor in columns 0, 10, 20 and 30; keeping the lane clear turns
        // column 0, at x = -40, back into plain floor.
        const bool block = i % 10 == 0 && (!keepLaneClear || i % 40 > 4);
        tile.transform().SetPosition(
            {float(i % 40) * 2 - 40, block ? 0.5f : -0.5f, float(i / 40) * 2 - 25});
        tile.AddComponent<BoxCollider>().SetSize(block ? Vector3(1, 1, 1) : Vector3(2, 1, 2));
    }
    for (int i = 0; i < 100; ++i) {
        auto& crate = GameObject::Create("Crate");
        crate.transform().SetPosition(
            {float(i % 10) * 3 - 15 + 0.5f, 2.0f + float(i % 3), float(i / 10) * 3 - 15});
        if (i % 2)
            crate.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
        else
            crate.AddComponent<SphereCollider>().SetRadius(0.4f);
        auto& body = crate.AddComponent<Rigidbody>();
        body.SetMass(20);
        body.SetSleepingAllowed(false);
    }
}

}  // namespace bench
