/*
 * Presses the pause button and the Escape key of a built controller and checks when time freezes,
 * when the count-down and the pause panel show, and when the bike's sounds go quiet. Start()
 * builds the controller, makes both panels under one canvas, hands them to the controller's
 * dialogues and runs one frame. A test must call it before touching panel, overlay or sounds,
 * which are unset until then.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/vehicle/BikeSounds.h"
#include "game/data/PrefKeys.h"
#include "game/ui/panels/CountDownUI.h"
#include "game/ui/panels/OverlayBuilders.h"
#include "game/ui/panels/PausePanelBuilder.h"
#include "game/ui/panels/PausePanelUI.h"
#include "tests/game/gameplay/ControllerFixture.h"

namespace {

// The controller's pause button with the Controller scene's pause panel and count-down.
class ControllerPause : public ControllerTest {
protected:
    // The time scale is global, so a test that ends while paused would otherwise leave the next
    // one frozen at 0.
    ~ControllerPause() override { engine::Time::SetTimeScale(1); }

    ControllerManager& Start() {
        ControllerManager& c = BuildController();
        engine::RectTransform& hud = engine::UiBuilder::MakeCanvas("Dialogues").rectTransform();
        panel = &BuildPausePanelUI(hud);
        overlay = &BuildCountDownUI(hud);
        c.ui.dialogues.pausePanel = panel->gameObject();
        c.ui.dialogues.countDownPanel = *overlay;
        Frames(1);
        // The bike's own sounds, which every built bike carries.
        engine::Transform* container = Vehicle(c).AudioSourcesContainer();
        // The container is made here if the bike lacks one, so sounds is set either way.
        if (!container)
            container = &engine::GameObject::Create(engine::BikeSounds::containerName,
                                                    &Vehicle(c).transform())
                             .transform();
        sounds = &container->gameObject();
        return c;
    }
    bool Paused() const { return panel->gameObject().activeSelf(); }

    engine::Ref<PausePanelUI> panel;
    engine::Ref<CountDownUI> overlay;
    engine::Ref<engine::GameObject> sounds;
};

TEST_F(ControllerPause, TheCountDownFreezesAtOnceAndThePanelOpensThreeAndAHalfSecondsLater) {
    ControllerManager& c = Start();
    ASSERT_TRUE(c.ui.button_Pause->gameObject().activeSelf());
    c.ui.button_Pause->Press();
    EXPECT_EQ(engine::Time::timeScale(), 0) << "frozen as the count starts";
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_FALSE(Paused());
    Frames(200);  // 3.33 s of real time
    EXPECT_FALSE(Paused());
    // Now 220 frames, about 3.67 s, just past the 3.5 s mark. The time scale is 0 throughout, so
    // the wait has to run on real time.
    Frames(20);
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_FALSE(sounds->activeSelf()) << "the bike goes quiet while paused";

    Frames(1);
    panel->button_Resume->Press();
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the scale from before the count-down";
    EXPECT_TRUE(sounds->activeSelf());
}

TEST_F(ControllerPause, WithAdvertsRemovedEscapePausesInTheSameFrame) {
    engine::Prefs::SetInt(PrefKeys::RemoveAds, 1);
    Start();
    engine::Input::SetKey(engine::Key::Escape, true);
    // A single frame has to read the key and open the panel, leaving no room for a count-down.
    Frames(1);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_FALSE(sounds->activeSelf());
}

}  // namespace
