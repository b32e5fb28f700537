/*
 * Deals out places in shared render textures: each call claims the next grid cell and returns the
 * texture, the camera viewport for drawing into that cell and a sprite that shows the same part.
 * Cells are not given back; a full grid leads to another texture, and the older ones stay held
 * here.
 */
#include "game/ui/menus/PictureSheets.h"

#include <algorithm>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Sprite.h"

using namespace engine;

// Sizes and counts below 1 become 1, so the divisions in Take and aspect never meet a zero.
PictureSheets::PictureSheets(int cellWidth, int cellHeight, int columns, int rows)
    : cellWidth_(std::max(cellWidth, 1)),
      cellHeight_(std::max(cellHeight, 1)),
      columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)) {}

PictureSheets::Cell PictureSheets::Take() {
    if (sheets_.empty() || used_ == columns_ * rows_) {
        sheets_.push_back(
            std::make_shared<RenderTexture>(cellWidth_ * columns_, cellHeight_ * rows_));
        sheets_.back()->texture()->name = "Menu Pictures " + std::to_string(sheets_.size());
        used_ = 0;
    }
    // Cells fill row by row: with 4 columns, used_ = 5 gives column 1, row 1.
    const int column = used_ % columns_, row = used_ / columns_;
    ++used_;
    Cell cell;
    cell.texture = sheets_.back();
    const float width = float(cell.texture->width()), height = float(cell.texture->height());
    const float x = float(column * cellWidth_), y = float(row * cellHeight_);
    cell.viewport = {x / width, y / height, float(cellWidth_) / width, float(cellHeight_) / height};
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = cell.texture->texture();
    // Half a texel in from each edge, so filtering never reaches into the next cell.
    sprite->uv = {(x + 0.5f) / width, (y + 0.5f) / height, (float(cellWidth_) - 1) / width,
                  (float(cellHeight_) - 1) / height};
    sprite->size = {float(cellWidth_), float(cellHeight_)};
    sprite->name = cell.texture->texture()->name;
    cell.sprite = std::move(sprite);
    return cell;
}
