#include "game/ui/menus/MenuLook.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class MenuLookTest : public engine::test::UiTest {
protected:
    // The quads one label of four letters draws, styled by Outlined: each on a canvas of
    // its own, hidden once counted.
    std::size_t QuadsOf(float width, bool shadow) {
        engine::RectTransform& root = Root();
        engine::Text& label = engine::UiBuilder().Label(root, "Label", "PLAY", 60);
        label.shadowColor = engine::Colors::clear;
        MenuLook::Outlined(label, width, shadow);
        Frame();
        const std::size_t quads = ui->drawList().quads().size();
        root.gameObject().SetActive(false);
        return quads;
    }
};

// An outline is eight copies of the label round it; a label asked for no outline must not
// pay for eight copies stacked on itself, which look like none.
TEST_F(MenuLookTest, OnlyALabelWithAnOutlineWidthDrawsTheOutline) {
    struct Case {
        float width;
        bool shadow;
        std::size_t passes;
    };
    for (const Case& c :
         {Case{0, false, 1}, Case{0, true, 2}, Case{3, false, 9}, Case{3, true, 10}}) {
        EXPECT_EQ(QuadsOf(c.width, c.shadow), 4 * c.passes)
            << "width " << c.width << ", shadow " << c.shadow;
    }
}

}  // namespace
