#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct GamePlayVariables;

// What the two result panels of a run share: the played level they remember, the coins
// they pay, the stats sequence with its count-ups, the entrance with its adverts two
// seconds in, the leaving buttons (restart, home, garage) and the "watch an advert?"
// confirmation they borrow from the controller. LevelCompleteUI and LevelFailedUI add what
// differs: what is paid, the banner, and what the advert earns.
//
// The panel is its scene object: showing it runs its show sequence (OnEnable), the first
// showing also its start routine. Its routines run on its own object, so they end with the
// gameplay scene.
class ResultPanelUI : public engine::Component {
public:
    // Set by nothing in the game: when true, the next frame hides the banner.
    bool interstitialAdClosed = false;
    std::int32_t playedLevelIndex = 0;
    std::int32_t playedModeIndex = 0;
    std::int32_t coinsReward = 0;
    std::vector<engine::Ref<engine::Image>> image_Stars;  // pictures only
    // "SKY ROOKIE - LEVEL 3": which level these results are of.
    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::Text> text_TimeElapsed;
    engine::Ref<engine::Text> text_Reward;       // counted up
    engine::Ref<engine::Text> text_TotalReward;  // the wallet, counted up
    engine::Ref<engine::Button> button_Restart;
    engine::Ref<engine::Button> button_Home;
    engine::Ref<engine::Button> button_Garage;

    // The count-up's frame: from moved towards to by at most step, in single precision and
    // then cut to a whole number towards zero; so a step below 1 never leaves from.
    static std::int32_t CountStep(std::int32_t from, std::int32_t to, float step);
    // "1:5.42": minutes, seconds and milliseconds of the run, plain numbers.
    static std::string TimeText(const GamePlayVariables& run);

    // One frame on, the run time, both count-ups, the HUD's coins from the wallet, and the
    // run counters cleared (the run time stays).
    engine::Routine C_PrintStats();
    // Counts text up from from to to: speed -1 means scoreCalculationSpeed coins a frame,
    // any other speed is coins a second of game time.
    engine::Routine C_RunCounter(std::int32_t from, std::int32_t to, engine::Ref<engine::Text> text,
                                 float speed);

    void OnClickRestartButton();
    void OnClickHomeButton();
    void OnClickGarageButton();

    void Update() override;

protected:
    // The banner that goes away three seconds after the first showing.
    virtual engine::GameObject* Banner() const = 0;
    // selections.fromScreen for the garage button.
    virtual std::string_view GarageTag() const = 0;

    // Remembers the selection as the level just played, and names it on text_Level.
    void RecordPlayedLevel();
    // Moves the selection on from the played level; the scene that plays the new one.
    std::string AdvanceFromPlayedLevel();
    // Into the wallet at once (it is stored as it changes), when there is a wallet.
    static void Pay(std::int32_t amount);
    // The first showing: listeners, then 2 s on the native advert and an interstitial, and
    // 1 s later the banner goes. playLevelComplete plays the level-complete jingle first.
    engine::Routine C_StartRoutine(bool playLevelComplete);
    void BindLeavingButtons();
    // The controller's confirmation panel with text, its yes button answering onYes (this
    // panel's one binding of it, under key, replaced on every call). False without one.
    bool AskOnConfirmation(std::string_view text, const char* key, std::function<void()> onYes);
    // Opens the controller's rewarded dialogue on the offer; the grant runs at most once,
    // and only while owner exists. False when the scene has no rewarded dialogue.
    bool OfferRewardedAdvert(const engine::Object& owner, std::function<void()> grant);

    // Ends both count-ups where they are, for a grant that writes the final values itself.
    void StopCounting();

private:
    engine::RoutineHandle rewardCounter_;
    engine::RoutineHandle totalCounter_;
};
