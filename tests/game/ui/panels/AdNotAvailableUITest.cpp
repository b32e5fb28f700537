/*
 * Checks a dialog that is built hidden, raises its open event on the first frame after it is first
 * activated, and hides itself when its okay button is pressed. Counting listeners attached before
 * the first activation record both events.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/panels/AdDialogueBuilders.h"
#include "game/ui/panels/AdNotAvailableUI.h"
#include "tests/game/GameTestFixture.h"

using namespace engine;

namespace {

class AdNotAvailable : public GameTest {
protected:
    AdNotAvailable()
        : dialog(BuildAdNotAvailableUI(UiBuilder::MakeCanvas("Canvas").rectTransform())) {
        dialog.Events().onDialogueOpen.AddListener([this] { ++opens; });
        dialog.Events().onDialogueClose.AddListener([this] { ++closes; });
    }

    AdNotAvailableUI& dialog;
    int opens = 0;
    int closes = 0;
};

TEST_F(AdNotAvailable, OpensAtItsFirstStartAndTheOkayButtonClosesIt) {
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    dialog.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(opens, 1);

    dialog.button_Okay->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dialog.gameObject().activeSelf());

    // Shown again by the scene: the okay button is wired once, so one press is one close.
    dialog.gameObject().SetActive(true);
    // A second start that wired the button again would make the next press count two closes,
    // giving 3 instead of 2.
    Frames(1);
    dialog.button_Okay->Press();
    EXPECT_EQ(closes, 2);
    // The second showing raises no open event, because that belongs to the first start.
    EXPECT_EQ(opens, 1);
}

}  // namespace
