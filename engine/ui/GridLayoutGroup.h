#pragma once

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, row by row (or column by column), as many columns as fit
// unless a fixed column or row count is asked for: a wall of level cards.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class StartAxis { Horizontal, Vertical };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    StartAxis startAxis = StartAxis::Horizontal;

    LayoutSizes Measure(RectTransform& self, int axis, float widthHint, long pass) override;
    void Arrange(RectTransform& self, long pass) override;

private:
    // Columns for n children in a width of inner units.
    int Columns(int n, float innerWidth) const;
};

}  // namespace engine
