/*
 * Enters the showcase scenes in the scene loader, pairing each name with a build index and the
 * function that fills the scene.
 */
#include "app/showcase/ShowcaseScenes.h"

#include "app/showcase/AdsShowcase.h"
#include "app/showcase/AnimationShowcase.h"
#include "app/showcase/BenchReference.h"
#include "app/showcase/CinematicsShowcase.h"
#include "app/showcase/PhysicsTestTrack.h"
#include "app/showcase/RenderShowcase.h"
#include "app/showcase/UIShowcase.h"
#include "engine/core/SceneManager.h"

namespace showcase {

// A new showcase needs a name in the header and a line here with an index of its own; the indices
// in use run from 1000 to 1006.
void ShowcaseScenes::Register(engine::SceneLoader& scenes) {
    // Build indices far above the game's own, so a level list never reaches them.
    scenes.Register(kRenderShowcase, 1000, BuildRenderShowcase);
    scenes.Register(kBenchReference, 1001, BuildBenchReference);
    scenes.Register(kCinematicsShowcase, 1002, BuildCinematicsShowcase);
    scenes.Register(kUIShowcase, 1003, BuildUIShowcase);
    scenes.Register(kAdsShowcase, 1004, BuildAdsShowcase);
    scenes.Register(kPhysicsTestTrack, 1005, BuildPhysicsTestTrack);
    scenes.Register(kAnimationShowcase, 1006, BuildAnimationShowcase);
}

}  // namespace showcase
