#pragma once

#include <string>

namespace engine {
class Scene;
class SceneLoader;
}  // namespace engine

// The gameplay scene of a playable mode, "GamePlay Theme N", built from the mode's level files
// (levels/mode<N>/level<k>.json): its driver, GamePlayManager, holds a mission per level
// (entry k of its list is level k, entry 0 an empty placeholder), all inactive until the
// driver starts the selected one. Only the selected level's course is built; the other
// missions hold their spawn and finish points. Around it: the sky looks the level names,
// fog, the sun and its shadow light, and floating islands over a sea of cloud that make a
// distant horizon.
class GamePlayScene {
public:
    static std::string Name(int mode);
    // After the splash (0) and the menu (1): mode n is build index n + 1.
    static int BuildIndex(int mode) { return mode + 1; }

    // One scene per mode of the settings that can be played (not announced as coming soon,
    // with levels).
    static void Register(engine::SceneLoader& scenes);
    static void Build(engine::Scene& scene, int mode);

    // The level whose course a build of the mode lays: the one the driver will play (the
    // selected one, level 1 for a selection outside the mode, none for 0).
    static int LevelToBuild(int selected, int totalLevels);
};
