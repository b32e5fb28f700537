/*
 * Checks that the settings dialogue, the stored preferences, the sound manager and the bike's
 * control mode agree with one another. Showing the dialogue loads its controls from the store, and
 * moving a control afterwards writes to the store and the live setting at once. The tests
 * therefore build, show and step a frame before they touch a control, so that its handlers are
 * bound. The control mode and the time scale are static, and the fixture puts both back when a
 * test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/vehicle/BikeSettings.h"
#include "game/common/SoundManager.h"
#include "game/data/PrefKeys.h"
#include "game/ui/panels/SettingsBuilder.h"
#include "game/ui/panels/SettingsUI.h"
#include "tests/game/GameTestFixture.h"

using engine::BikeSettings;
using engine::MobileControlMode;
using engine::Prefs;

namespace {

class SettingsDialogue : public GameTest {
protected:
    SettingsDialogue() {
        // Reset here as well as in the destructor, so a test does not depend on what ran earlier
        // in the process.
        BikeSettings::Reset();
        engine->AddSystem<engine::AudioSystem>(true);
        sound = &SoundManager::Create();
        Frames(1);
    }
    ~SettingsDialogue() override {
        BikeSettings::Reset();
        engine::Time::SetTimeScale(1);
    }

    // Makes a new canvas and dialogue at each call and leaves earlier ones in place. The caller
    // shows it, which leaves room to set fields such as pausesGame first.
    SettingsUI& Build() {
        return BuildSettingsUI(engine::UiBuilder::MakeCanvas("Canvas").rectTransform());
    }
    static void Show(SettingsUI& dialog, bool shown) { dialog.gameObject().SetActive(shown); }

    SoundManager* sound = nullptr;
};

TEST_F(SettingsDialogue, FreshInstallShowsFullVolumesAndButtonSteering) {
    // Starts from a mode the dialogue has no toggle for, so the touch-screen mode at the end must
    // have been set by showing it.
    BikeSettings::SetMobileControlMode(MobileControlMode::Joystick);
    SettingsUI& dialog = Build();
    Show(dialog, true);
    Frames(1);
    EXPECT_FLOAT_EQ(dialog.slider_Music->value(), 1);
    EXPECT_FLOAT_EQ(dialog.slider_Sound->value(), 1);
    EXPECT_TRUE(dialog.toggle_ButtonsControl->isOn());
    EXPECT_FALSE(dialog.toggle_SteeringControl->isOn());
    EXPECT_EQ(BikeSettings::mobileControlMode(), MobileControlMode::TouchScreen);
}

TEST_F(SettingsDialogue, VolumesApplyAtOnceAndComeBackAtTheNextShowing) {
    SettingsUI& dialog = Build();
    Show(dialog, true);
    Frames(1);
    dialog.slider_Music->SetValue(0.25f);
    dialog.slider_Sound->SetValue(0.6f);
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->SoundVolume(), 0.6f);
    // The fallback of -1 is no volume a slider would store, so a missing key cannot pass for a
    // written one.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::MusicVolume, -1), 0.25f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::SoundVolume, -1), 0.6f);

    dialog.button_Cross->Press();
    EXPECT_FALSE(dialog.gameObject().activeSelf());
    // Changed behind the closed dialogue: the next showing reads the store again.
    Prefs::SetFloat(PrefKeys::MusicVolume, 0.4f);
    Show(dialog, true);
    Frames(1);
    EXPECT_FLOAT_EQ(dialog.slider_Music->value(), 0.4f);
    // The sound volume was not touched behind the dialogue, so it keeps the 0.6 set through the
    // slider.
    EXPECT_FLOAT_EQ(dialog.slider_Sound->value(), 0.6f);
    // Now that the handlers are bound, loading the sliders applies them too.
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.4f);

    // A new dialogue (the next scene) starts from what is stored.
    SettingsUI& next = Build();
    Show(next, true);
    Frames(1);
    // The value written straight to the store, 0.4, wins over the 0.25 set through the first
    // dialogue.
    EXPECT_FLOAT_EQ(next.slider_Music->value(), 0.4f);
    EXPECT_FLOAT_EQ(next.slider_Sound->value(), 0.6f);
}

TEST_F(SettingsDialogue, SteeringChoicesExcludeEachOtherAndApplyAtOnce) {
    SettingsUI& dialog = Build();
    Show(dialog, true);
    Frames(1);
    dialog.toggle_SteeringControl->SetIsOn(true);
    EXPECT_FALSE(dialog.toggle_ButtonsControl->isOn());
    // The wheel toggle maps to SteeringWheel and the buttons toggle to TouchScreen; the live mode
    // and the stored name change together.
    EXPECT_EQ(BikeSettings::mobileControlMode(), MobileControlMode::SteeringWheel);
    EXPECT_EQ(Prefs::GetString(PrefKeys::Controls, ""), SettingsUI::kSteeringWheel);

    // Stored for the rest of the process: a later showing, even with the mode changed
    // under it, puts the wheel back.
    Show(dialog, false);
    BikeSettings::SetMobileControlMode(MobileControlMode::TouchScreen);
    Show(dialog, true);
    Frames(1);
    EXPECT_TRUE(dialog.toggle_SteeringControl->isOn());
    EXPECT_FALSE(dialog.toggle_ButtonsControl->isOn());
    EXPECT_EQ(BikeSettings::mobileControlMode(), MobileControlMode::SteeringWheel);

    // Tapping the chosen scheme again keeps it chosen.
    dialog.toggle_SteeringControl->SetIsOn(false);
    // Once a scheme is chosen, a choice is left by turning the other toggle on, not by turning
    // this one off.
    EXPECT_TRUE(dialog.toggle_SteeringControl->isOn());

    dialog.toggle_ButtonsControl->SetIsOn(true);
    EXPECT_FALSE(dialog.toggle_SteeringControl->isOn());
    EXPECT_EQ(BikeSettings::mobileControlMode(), MobileControlMode::TouchScreen);
    EXPECT_EQ(Prefs::GetString(PrefKeys::Controls, ""), SettingsUI::kTouchScreen);
}

TEST_F(SettingsDialogue, AStoredSchemeItDoesNotOfferShowsNeitherAndSteersWithTheWheel) {
    // A name that matches neither toggle. Showing the dialogue falls back to the wheel as the live
    // mode but lights no toggle.
    Prefs::SetString(PrefKeys::Controls, "Gyro");
    SettingsUI& dialog = Build();
    Show(dialog, true);
    Frames(1);
    EXPECT_FALSE(dialog.toggle_ButtonsControl->isOn());
    EXPECT_FALSE(dialog.toggle_SteeringControl->isOn());
    EXPECT_EQ(BikeSettings::mobileControlMode(), MobileControlMode::SteeringWheel);
    // Loading does not overwrite the store: the unknown name stays until the player picks a
    // scheme.
    EXPECT_EQ(Prefs::GetString(PrefKeys::Controls, ""), "Gyro");

    // Choosing one afterwards still works, and the next showing has exactly that one on.
    dialog.toggle_ButtonsControl->SetIsOn(true);
    Show(dialog, false);
    // Hidden and shown again, the dialogue reloads from the store, where the choice has by now
    // replaced the unknown name.
    Show(dialog, true);
    Frames(1);
    EXPECT_TRUE(dialog.toggle_ButtonsControl->isOn());
    EXPECT_FALSE(dialog.toggle_SteeringControl->isOn());
    EXPECT_EQ(BikeSettings::mobileControlMode(), MobileControlMode::TouchScreen);
}

TEST_F(SettingsDialogue, RestoreToDefaultStoresTheDefaultsAndTheSchemeInForce) {
    SettingsUI& dialog = Build();
    Show(dialog, true);
    Frames(1);
    dialog.slider_Music->SetValue(0.2f);
    // The wheel differs from the default mode, which lets the checks below tell the stored scheme
    // from the live one.
    dialog.toggle_SteeringControl->SetIsOn(true);
    dialog.RestoreToDefault();
    // The store goes to 1 while the slider and the playing volume stay at 0.2, so the three differ
    // until the dialogue is shown again.
    EXPECT_FLOAT_EQ(Prefs::GetFloat(PrefKeys::MusicVolume, -1), 1);
    EXPECT_EQ(Prefs::GetString(PrefKeys::Controls, ""), SettingsUI::kSteeringWheel);
    EXPECT_EQ(BikeSettings::mobileControlMode(), MobileControlMode::TouchScreen);
    // The controls and the sources wait for the next showing.
    EXPECT_FLOAT_EQ(dialog.slider_Music->value(), 0.2f);
    EXPECT_FLOAT_EQ(sound->MusicVolume(), 0.2f);
}

// In a run the dialogue freezes the game and closing it resumes at normal speed, whatever
// the speed was before; in the menu it leaves the clock alone.
TEST_F(SettingsDialogue, PausesTheRunWhileShownAndResumesAtNormalSpeed) {
    struct Case {
        bool pausesGame;
        float whileShown;
        float afterClose;
    };
    // Both cases start at half speed. In gameplay it goes 0.5, 0, 1 and does not return to 0.5; in
    // the menu it stays at 0.5 throughout.
    for (const Case& c : {Case{true, 0, 1}, Case{false, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.pausesGame ? "gameplay" : "menu");
        SettingsUI& dialog = Build();
        // Set before the dialogue is shown, because showing it is what stops the clock.
        dialog.pausesGame = c.pausesGame;
        // Half speed differs from both frozen and normal, so a clock left alone cannot be mistaken
        // for one that was set.
        engine::Time::SetTimeScale(0.5f);
        Show(dialog, true);
        Frames(1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.whileShown);
        dialog.button_Cross->Press();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.afterClose);
    }
}

TEST_F(SettingsDialogue, ItsAnimationsRunWhileTheGameIsFrozen) {
    SettingsUI& dialog = Build();
    dialog.pausesGame = true;
    // Hiding does not destroy the card, so one reference serves both showings. The child must
    // exist under this name, since the result is dereferenced unchecked.
    engine::Transform& card = *dialog.gameObject().transform().Find("Card");
    // The second pass checks that the pop-in starts from small again rather than staying at the
    // full size the first one reached.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        Show(dialog, true);
        Frames(2);
        // Without a frozen clock the scale checks would prove nothing about running on unscaled
        // time.
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
        EXPECT_LT(card.localScale().x, 0.95f);  // popping in from small
        // Counted in frames, as RunFor waits on scaled time and would never return here. Sixty
        // frames are one second of real frame time.
        Frames(60);
        EXPECT_FLOAT_EQ(card.localScale().x, 1);
        Show(dialog, false);
    }
}

}  // namespace
