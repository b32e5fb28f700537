#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The in-game pause menu. Opening it freezes the game through the global time scale, mutes
// the music, tells its listeners (the controller silences the bike) and asks for a native
// advert and an interstitial. Hiding it, by resume or because its scene goes away, puts
// the time scale back to what it was when the game froze, so a game paused in slow motion
// resumes in slow motion. Resume, restart, home and garage.
class PausePanelUI : public engine::Component {
public:
    struct Event {
        engine::Event<> onPause;
        engine::Event<> onResume;
    };

    // The time scale from before the freeze. It starts at normal speed, so a panel first
    // opened over a game already at 0 still gives a running game back.
    float pauseTime = 1;
    engine::Ref<engine::Button> button_Home;
    engine::Ref<engine::Button> button_Garage;
    engine::Ref<engine::Button> button_Resume;
    engine::Ref<engine::Button> button_Restart;
    Event events;

    Event& Events() { return events; }

    // Freeze only: the count-down before the panel opens.
    void PauseTime();
    // Freeze (keeping the scale saved by PauseTime), mute the music, open the panel, raise
    // onPause and ask for the adverts.
    void PauseGame();
    void RunAdsSequence();

    void OnClickHomeButton();
    void OnClickGarageButton();
    void OnClickResumeButton();
    void OnClickRestartButton();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
