#pragma once

namespace engine {
class Scene;
}

namespace showcase {

// A floating stunt course in the sky, built from primitives: about 2,000 track pieces
// (decks, kerbs, girders, ramps, loops, arches), 500 spinning coins, red barrels, floating
// islands over a sea of cloud, a shadowed sun, fog, particles (confetti, sparks, a nitrous
// flame, explosions), and a camera flying behind a rider along it.
void BuildRenderShowcase(engine::Scene& scene);

}  // namespace showcase
