/*
 * Checks that a banner plays its tweens when it is activated, rewinds them when it is deactivated,
 * and shows the message it is given. The fixture builds the banner hidden, and the tests drive it
 * by switching its root object on and off. Which tweens take part depends on which objects below
 * the banner are active.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenScale.h"
#include "game/ui/panels/TriesLeftUI.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A hidden banner with tweens on itself, on an active child, on an inactive child and on a
// child of that inactive child.
class TriesLeftUITest : public test::EngineTest {
protected:
    TriesLeftUITest() {
        banner = &Element("Banner", nullptr);
        // Hidden before any component is added, so the first activation happens inside a test,
        // when the tweens and the text are all in place.
        banner->SetActive(false);
        own = &Tween(*banner);
        GameObject& shownChild = Element("Ribbon", banner);
        active = &Tween(shownChild);
        GameObject& hiddenChild = Element("Extra", banner);
        hiddenChild.SetActive(false);
        inactive = &Tween(hiddenChild);
        belowInactive = &Tween(Element("ExtraText", &hiddenChild));
        GameObject& label = Element("text_TriesLeft", &shownChild);
        ui = &banner->AddComponent<TriesLeftUI>();
        ui->text_TriesLeft = &label.AddComponent<Text>();
    }

    // A null parent makes a root object.
    static GameObject& Element(const char* name, GameObject* parent) {
        GameObject& o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        o.AddComponent<RectTransform>();
        return o;
    }
    static TweenScale& Tween(GameObject& o) {
        TweenScale& t = o.AddComponent<TweenScale>();
        // Long enough that the 20 frames of the rewind test, a third of a second, stop partway
        // through.
        t.duration = 1;
        return t;
    }

    GameObject* banner = nullptr;
    TriesLeftUI* ui = nullptr;
    TweenScale *own = nullptr, *active = nullptr, *inactive = nullptr, *belowInactive = nullptr;
};

TEST_F(TriesLeftUITest, ShowingPlaysTheTweensOfTheBannerAndItsActiveChildrenOnly) {
    banner->SetActive(true);
    EXPECT_TRUE(own->isPlaying());
    EXPECT_TRUE(active->isPlaying());
    EXPECT_FALSE(inactive->isPlaying());
    EXPECT_FALSE(belowInactive->isPlaying());
}

TEST_F(TriesLeftUITest, HidingRewindsWhatWasPlayed) {
    banner->SetActive(true);
    Frames(20);
    // Makes sure there is something to rewind; otherwise the zero checks below would pass on a
    // tween that never moved.
    ASSERT_GT(active->progress(), 0);
    banner->SetActive(false);
    for (TweenScale* t : {own, active}) {
        EXPECT_FALSE(t->isPlaying());
        EXPECT_EQ(t->progress(), 0);
        EXPECT_EQ(t->transform().localScale().x, 0) << "back on its start value";
    }
    // Shown again, they play from the start again.
    banner->SetActive(true);
    EXPECT_TRUE(own->isPlaying());
    // No frame has run since the banner was shown, so the progress is exactly 0.
    EXPECT_EQ(own->progress(), 0);
}

TEST_F(TriesLeftUITest, InitSetsTheMessage) {
    // The banner is still hidden here: the message can be set before it is shown.
    ui->Init("2 TRIES REMAINING");
    EXPECT_EQ(ui->text_TriesLeft->text(), "2 TRIES REMAINING");
}

}  // namespace
