#pragma once

namespace engine {

// Which clock a camera brain, a look-at camera, a letterbox or a timeline runs on. Scaled
// time stops with the game (a pause, bullet time); unscaled time keeps going, for menus and
// for cinematics that must play while the game is frozen.
enum class TimeMode { Scaled, Unscaled };

// This frame's delta on that clock.
float FrameDelta(TimeMode mode);

}  // namespace engine
