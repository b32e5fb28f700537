#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Slider;
class Toggle;
}  // namespace engine

// The settings dialogue: the music and effects volumes and the on-screen steering scheme
// (buttons or a steering wheel). Every change applies at once and is stored at once; each
// showing reloads the controls from the preference store. Shown over a run, it freezes the
// game until it is closed. Main thread only.
class SettingsUI : public engine::Component {
public:
    // The names the "Controls" preference stores.
    static constexpr const char* kTouchScreen = "TouchScreen";
    static constexpr const char* kSteeringWheel = "SteeringWheel";

    engine::Ref<engine::Button> button_Cross;
    engine::Ref<engine::Slider> slider_Music;
    engine::Ref<engine::Slider> slider_Sound;
    engine::Ref<engine::Toggle> toggle_ButtonsControl;
    engine::Ref<engine::Toggle> toggle_SteeringControl;

    // Set by the gameplay scene: showing the dialogue there stops the game's clock (time
    // scale 0) and closing it runs it again at normal speed. The menu leaves it off.
    bool pausesGame = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Loads the stored volumes and steering scheme into the controls and the bike settings.
    void InitSettings();
    // Stores the configured volumes and the steering scheme in force now, then puts the
    // bike settings back on the configured scheme; the controls keep their values until
    // the next showing.
    void RestoreToDefault();

    void OnClickCrossButton();
    void OnMusicValueChange(float value);
    void OnSoundValueChange(float value);
    void OnToggleButtonsControl(bool on);
    void OnToggleSteeringControl(bool on);
};
