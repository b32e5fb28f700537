/*
 * Checks a timed reveal that fills one image, then a second, then hides an object, with all steps
 * measured in game time from the moment the root is activated. The fixture builds the hierarchy
 * inactive and wires it by hand; Show then activates it and notes the time that RunUntil measures
 * from.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/panels/fillImage.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class FillImageTest : public test::EngineTest {
protected:
    FillImageTest() {
        root = &Element("fillImage", nullptr);
        // Inactive before the component is added, so the reveal can't begin until its images are
        // assigned and Show is called.
        root->SetActive(false);
        first = &Empty(Element("First", root));
        second = &Empty(Element("Second", root));
        hidden = &Element("Caption", root);
        reveal = &root->AddComponent<fillImage>();
        reveal->image_First = first;
        reveal->image_Second = second;
        reveal->objectToHide = hidden;
    }

    static GameObject& Element(const char* name, GameObject* parent) {
        GameObject& o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        o.AddComponent<RectTransform>();
        return o;
    }
    static Image& Empty(GameObject& o) {
        Image& image = o.AddComponent<Image>();
        image.fillMethod = Image::FillMethod::Horizontal;
        image.SetFillAmount(0);
        return image;
    }
    // Runs until `seconds` of game time have passed since the showing.
    void RunUntil(double seconds) {
        while (Time::time() - shownAt < seconds) Frames(1);
    }
    void Show() {
        root->SetActive(true);
        shownAt = Time::time();
    }

    GameObject* root = nullptr;
    GameObject* hidden = nullptr;
    Image *first = nullptr, *second = nullptr;
    fillImage* reveal = nullptr;
    double shownAt = 0;
};

TEST_F(FillImageTest, RevealsInThreeTimedSteps) {
    Show();
    // The expected timeline is: first fill from 2 s to 3 s, second from 4 s to 6 s, object hidden
    // at 8 s. Checks sit just before or after each edge, or halfway through a fill with a wide
    // margin.
    RunUntil(1.95);
    EXPECT_EQ(first->fillAmount, 0);
    RunUntil(2.5);
    EXPECT_GT(first->fillAmount, 0.3f);
    EXPECT_LT(first->fillAmount, 0.7f);  // one second to fill
    RunUntil(3.1);
    EXPECT_EQ(first->fillAmount, 1);
    EXPECT_EQ(second->fillAmount, 0);
    RunUntil(5);
    EXPECT_GT(second->fillAmount, 0.3f);
    EXPECT_LT(second->fillAmount, 0.7f);  // two seconds to fill
    RunUntil(6.1);
    EXPECT_EQ(second->fillAmount, 1);
    RunUntil(7.95);
    EXPECT_TRUE(hidden->activeSelf());
    RunUntil(8.1);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(FillImageTest, EachShowingCountsFromItself) {
    Show();
    RunUntil(1.5);
    root->SetActive(false);
    // Steps left over from the first showing would start the fill at 2 - 1.5 = 0.5 s and complete
    // it by 1.5 s, so the check at 1.9 s would find a full image.
    Show();
    // The first showing's steps would have started the fill 0.5 s into this one.
    RunUntil(1.9);
    EXPECT_EQ(first->fillAmount, 0);
    RunUntil(3.1);
    EXPECT_EQ(first->fillAmount, 1);
}

TEST_F(FillImageTest, PausedGameTimeHoldsTheReveal) {
    Show();
    Time::SetTimeScale(0);
    // Frames are counted here because RunUntil would loop forever while game time stands still. At
    // 60 a second, 300 frames are 5 s, enough for the first image to fill if the reveal ignored
    // the pause.
    Frames(300);
    Time::SetTimeScale(1);
    EXPECT_EQ(first->fillAmount, 0);
    EXPECT_TRUE(hidden->activeSelf());
}

}  // namespace
