#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class RenderTexture;
struct Sprite;
}  // namespace engine

// Render textures shared by many small pictures of one size: each sheet is a grid of cells,
// and a new sheet is opened when the last one is full. A handful of pictures then costs a
// few textures rather than one each, and their sprites keep their sheet alive.
class PictureSheets {
public:
    struct Cell {
        std::shared_ptr<engine::RenderTexture> texture;
        engine::Vector4 viewport;  // the camera's part of the sheet, 0..1 from the bottom-left
        std::shared_ptr<const engine::Sprite> sprite;
    };

    PictureSheets(int cellWidth, int cellHeight, int columns, int rows);

    // The next free cell, on a new sheet when the current one is full.
    Cell Take();

    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    float aspect() const { return float(cellWidth_) / float(cellHeight_); }
    int sheetCount() const { return int(sheets_.size()); }

private:
    int cellWidth_, cellHeight_, columns_, rows_;
    std::vector<std::shared_ptr<engine::RenderTexture>> sheets_;
    int used_ = 0;  // cells taken on the last sheet
};
