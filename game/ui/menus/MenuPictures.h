#pragma once

#include <memory>

#include "game/data/VehicleProperties.h"

namespace engine {
struct Sprite;
}

// Pictures the menus show of the game's own 3D content: each bike of the catalogue on a
// clean backdrop (the garage's list buttons) and each level's course seen from above (the
// level cards). They are rendered the first time they are asked for, while a renderer runs,
// and kept for the rest of the process; the sprite is handed out at once and its picture
// appears with the next frame drawn. Without a renderer (headless runs) there are no
// pictures: the calls return none and the cards show their plain look.
// Backdrops are clear (alpha 0), so a picture lies on whatever the button or card draws.
namespace MenuPictures {

// 320x200, three-quarter view from the front right. None for a bike whose template is not
// registered (logged once).
std::shared_ptr<const engine::Sprite> Vehicle(const VehicleProperties::VehicleData& vehicle);
// 240x304, from high behind the start looking along the ride to the finish. None for a
// level without a file, or whose file has faults (logged once, as the reader words them).
std::shared_ptr<const engine::Sprite> Level(int modeNo, int levelNo);
// Takes the next picture the menus will want (every bike, then every level of every mode)
// once the last one asked for is drawn, so screens that show them open without the cost of
// taking them. False when every picture is taken, or without a renderer.
bool WarmUpNext();

}  // namespace MenuPictures
