/*
 * Keeps each setting in step in three places: its control, the preference store, and the sound
 * manager or bike settings that act on it. A showing runs InitSettings, which goes from store to
 * controls; the listeners bound in Start go the other way, from a control to the live system and
 * the store. OnEnable and OnDisable are a pair: what the first does to the clock and the tweens,
 * the second undoes.
 */
#include "game/ui/panels/SettingsUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TweenAnimation.h"
#include "engine/vehicle/BikeSettings.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"

using engine::BikeSettings;
using engine::MobileControlMode;
using engine::Prefs;

namespace {

// These configured values are the fallback for a missing preference and the target of
// RestoreToDefault.
const SettingsConfiguration& Defaults() {
    return GameSettings::Instance().Configuration().settingsConfig;
}

// The cast goes by number, so both enums must give the same scheme the same value. The name
// returned is what InitSettings later compares with kTouchScreen and kSteeringWheel.
std::string_view ModeName(MobileControlMode mode) {
    return MobileControllerName(MobileController(int(mode)));
}

void SelectMode(MobileControlMode mode) {
    BikeSettings::SetMobileControlMode(mode);
    Prefs::SetString(PrefKeys::Controls, ModeName(mode));
}

}  // namespace

void SettingsUI::OnEnable() {
    if (pausesGame) engine::Time::SetTimeScale(0);
    InitSettings();
    // Passing true takes in inactive children too; OnDisable searches the same way.
    for (engine::TweenAnimation* tween :
         gameObject().GetComponentsInChildren<engine::TweenAnimation>(true))
        tween->Play();
}

void SettingsUI::OnDisable() {
    if (pausesGame) engine::Time::SetTimeScale(1);
    for (engine::TweenAnimation* tween :
         gameObject().GetComponentsInChildren<engine::TweenAnimation>(true))
        tween->Rewind();
}

// Each control is optional: one that is not set is skipped and the others still work.
void SettingsUI::Start() {
    if (engine::Button* cross = button_Cross.TryGet())
        cross->onClick.AddListener(*this, [this] { OnClickCrossButton(); });
    if (engine::Slider* music = slider_Music.TryGet())
        music->onValueChanged.AddListener(*this, [this](float v) { OnMusicValueChange(v); });
    if (engine::Slider* sound = slider_Sound.TryGet())
        sound->onValueChanged.AddListener(*this, [this](float v) { OnSoundValueChange(v); });
    if (engine::Toggle* buttons = toggle_ButtonsControl.TryGet())
        buttons->onValueChanged.AddListener(*this, [this](bool on) { OnToggleButtonsControl(on); });
    if (engine::Toggle* wheel = toggle_SteeringControl.TryGet())
        wheel->onValueChanged.AddListener(*this, [this](bool on) { OnToggleSteeringControl(on); });
}

void SettingsUI::InitSettings() {
    const SettingsConfiguration& defaults = Defaults();
    const float sound = Prefs::GetFloat(PrefKeys::SoundVolume, defaults.sound);
    const float music = Prefs::GetFloat(PrefKeys::MusicVolume, defaults.music);
    const std::string controls =
        Prefs::GetString(PrefKeys::Controls, MobileControllerName(defaults.mobileController));

    if (engine::Slider* slider = slider_Sound.TryGet()) slider->SetValue(sound);
    if (engine::Slider* slider = slider_Music.TryGet()) slider->SetValue(music);
    // Off first, so that a group never sees two on.
    const bool buttons = controls == kTouchScreen;
    // The names are compared exactly, so a stored name that is neither of the two leaves both
    // flags false.
    const bool wheel = controls == kSteeringWheel;
    engine::Toggle* buttonsToggle = toggle_ButtonsControl.TryGet();
    engine::Toggle* wheelToggle = toggle_SteeringControl.TryGet();
    // The group keeps the player from tapping the chosen scheme off, but a stored scheme
    // the dialogue does not offer must show neither, so loading may turn both off.
    engine::ToggleGroup* group = buttonsToggle ? buttonsToggle->group() : nullptr;
    // Remembered so that the group's own rule is back in force once loading ends.
    const bool allowSwitchOff = group && group->allowSwitchOff;
    if (group) group->allowSwitchOff = true;
    // Going from wheel to a stored "TouchScreen", this line does nothing, the next turns the wheel
    // off, and the one after turns the buttons on.
    if (buttonsToggle && !buttons) buttonsToggle->SetIsOn(false);
    if (wheelToggle && !wheel) wheelToggle->SetIsOn(false);
    if (buttonsToggle && buttons) buttonsToggle->SetIsOn(true);
    if (wheelToggle && wheel) wheelToggle->SetIsOn(true);
    if (group) group->allowSwitchOff = allowSwitchOff;
    // This is a two-way choice: a stored scheme that neither toggle shows puts the bike on
    // SteeringWheel.
    BikeSettings::SetMobileControlMode(buttons ? MobileControlMode::TouchScreen
                                               : MobileControlMode::SteeringWheel);
}

void SettingsUI::RestoreToDefault() {
    if (SoundManager* manager = SoundManager::instance.TryGet())
        manager->PlaySound(GameSettings::Instance().SoundClips().buttonClick);
    const SettingsConfiguration& defaults = Defaults();
    Prefs::SetFloat(PrefKeys::SoundVolume, defaults.sound);
    Prefs::SetFloat(PrefKeys::MusicVolume, defaults.music);
    // The scheme in force before the reset: the next showing brings it back.
    Prefs::SetString(PrefKeys::Controls, ModeName(BikeSettings::mobileControlMode()));
    // Must follow the store above, which reads the mode in force; the other way round, the
    // configured scheme would be stored.
    BikeSettings::SetMobileControlMode(MobileControlMode(int(defaults.mobileController)));
}

void SettingsUI::OnClickCrossButton() {
    // Hiding the object leads to OnDisable, which restarts a paused clock and rewinds the tweens.
    gameObject().SetActive(false);
}

void SettingsUI::OnMusicValueChange(float value) {
    // Without a sound manager the volume is still stored, and the next showing loads it.
    if (SoundManager* manager = SoundManager::instance.TryGet()) manager->SetMusicVolume(value);
    Prefs::SetFloat(PrefKeys::MusicVolume, value);
}

void SettingsUI::OnSoundValueChange(float value) {
    if (SoundManager* manager = SoundManager::instance.TryGet()) manager->SetSoundVolume(value);
    Prefs::SetFloat(PrefKeys::SoundVolume, value);
}

void SettingsUI::OnToggleButtonsControl(bool on) {
    // Choosing one scheme switches the other toggle off; that off event is ignored, so only the
    // chosen scheme is applied and stored.
    if (on) SelectMode(MobileControlMode::TouchScreen);
}

void SettingsUI::OnToggleSteeringControl(bool on) {
    if (on) SelectMode(MobileControlMode::SteeringWheel);
}
