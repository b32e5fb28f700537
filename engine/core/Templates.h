#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Named factories that build object trees on demand ("prefabs"). Instantiating runs the
// factory inside an activation batch: the whole tree exists before any Awake runs, and
// every Awake/OnEnable has run when Instantiate returns.
class Templates {
public:
    // The factory creates the tree's root under parent (null: the current scene's root).
    using Factory = std::function<GameObject&(Transform* parent)>;

    static void Register(std::string name, Factory factory);
    static bool Exists(std::string_view name);
    // Null, with a log line, for an unknown template.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view name, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
};

}  // namespace engine
