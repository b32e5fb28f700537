#pragma once

#include <string>

namespace engine {
class Transform;
}

struct CourseKit;
struct LevelFile;
class LevelObjectFactories;
class Mission;

// Turns checked level files into the missions of a mode's gameplay scene, one child of the
// missions' container per level, each left inactive for the scene's driver to start.
class LevelBuilder {
public:
    // The mission of level `number`: its goals, spawn point, starting point and finish point
    // always; its course (every piece and object through the registration table), the finish
    // gate, the racing line and the content bindings only when withCourse, so a scene pays for
    // the one level it plays. The Mission component is added last, once its subtree is whole.
    static Mission& Build(const LevelFile& level, int number, engine::Transform& missions,
                          bool withCourse, const CourseKit& kit, const LevelObjectFactories& table);

    // A mission with nothing in it: entry 0 of the list, or a level whose file did not load.
    static Mission& Placeholder(const std::string& name, int number, engine::Transform& missions);

    // "Level 3: Loop the Loop"
    static std::string MissionName(int number, const std::string& levelName);
};
