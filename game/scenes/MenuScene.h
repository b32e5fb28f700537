#pragma once

namespace engine {
class Scene;
}

// The menu scene, "Menu": the UI manager over the main menu, its coin header, the quit
// dialogue, the shared advert confirmation panel and the rewarded-advert dialogue, in
// front of the 3D garage: the selected bike on its stand, floating among islands under a
// lit sky, filmed by a camera that circles it slowly while the main menu shows.
class MenuScene {
public:
    static constexpr const char* Name = "Menu";
    // After the splash.
    static constexpr int BuildIndex = 1;

    static void Build(engine::Scene& scene);
};
