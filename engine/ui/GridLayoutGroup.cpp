/*
 * Places children in equal cells, filling rows or columns first. Measure answers axis 0 without a
 * known width and axis 1 from the width hint, while Arrange works from the real rectangle. Both
 * take their column count from Columns, so the measured and placed rows agree when the widths do.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

}  // namespace

int GridLayoutGroup::Columns(int n, float innerWidth) const {
    if (n <= 0) return 1;
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            return std::max(1, CeilDiv(n, count));
        case Constraint::Flexible:
            break;
    }
    // A row of k cells has only k - 1 gaps, so one spacing is added to the width before dividing:
    // (320 + 10) / 110 gives 3 cells of 100. The 1e-3 keeps rounding from losing a column that
    // fits exactly.
    const float step = cellSize.x + spacing.x;
    const int fit = step > 0 ? int(std::floor((innerWidth + spacing.x + 1e-3f) / step)) : n;
    return std::clamp(fit, 1, n);
}

LayoutSizes GridLayoutGroup::Measure(RectTransform& self, int axis, float widthHint, long) {
    const int n = int(CollectChildren(self).size());
    int columns, rows;
    if (axis == 0) {
        // A flexible grid asks for a near square here: 7 children give ceil(2.65) = 3 columns. Its
        // minimum below is a single cell, since it can wrap that far.
        columns = constraint == Constraint::Flexible
                      ? std::max(1, int(std::ceil(std::sqrt(float(std::max(n, 1))))))
                      : Columns(n, 0);
        rows = 1;
    } else {
        columns = Columns(n, widthHint - padding.left - padding.right);
        rows = std::max(1, CeilDiv(n, columns));
    }
    const int cells = axis == 0 ? std::min(columns, std::max(n, 1)) : rows;
    const float size =
        float(cells) * cellSize[axis] + float(std::max(cells - 1, 0)) * spacing[axis];
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float min =
        axis == 0 && constraint == Constraint::Flexible ? cellSize.x + pad : size + pad;
    return {min, size + pad, 0};
}

void GridLayoutGroup::Arrange(RectTransform& self, long) {
    std::vector<RectTransform*>& children = CollectChildren(self);
    const int n = int(children.size());
    if (n == 0) return;
    const Rect r = self.rect();
    const float innerWidth = r.width - padding.left - padding.right;
    const float innerHeight = r.height - padding.top - padding.bottom;
    // Capped at the child count, so 2 children in 5 fixed columns are aligned as a block of 2. It
    // is at least 1, so the divisions below never meet zero.
    const int columns = std::min(Columns(n, innerWidth), n);
    const int rows = CeilDiv(n, columns);
    const Vector2 block{float(columns) * cellSize.x + float(columns - 1) * spacing.x,
                        float(rows) * cellSize.y + float(rows - 1) * spacing.y};
    const Vector2 start{padding.left + (innerWidth - block.x) * HorizontalFraction(childAlignment),
                        padding.top + (innerHeight - block.y) * VerticalFraction(childAlignment)};
    for (int i = 0; i < n; ++i) {
        // With 7 children in 3 columns and 3 rows, child 5 lands at column 2, row 1 when rows fill
        // first, and at column 1, row 2 otherwise.
        const int column = startAxis == StartAxis::Horizontal ? i % columns : i / rows;
        const int row = startAxis == StartAxis::Horizontal ? i / columns : i % rows;
        const Vector2 at = start + Vector2(float(column), float(row)) * (cellSize + spacing);
        children[std::size_t(i)]->DriveFromTopLeft(at, cellSize);
    }
}

}  // namespace engine
