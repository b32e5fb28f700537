#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class LevelBuild;

// A coin of the level at a place, standing on edge facing along facing's forward: its
// trigger, its sound and its spinning model. The coin entries use it, and the pieces that
// bring coins of their own (the ring of coins inside a loop).
engine::GameObject& PlaceCoin(LevelBuild& build, const engine::Vector3& at,
                              const engine::Quaternion& facing);
