#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/ui/panels/ResultPanelUI.h"

// The result panel of a completed level. Shown, it moves the stored selection on to the
// next level (unlocking it, or the next mode), pays the run's coins with the level bonus
// (the bonus plus the gifts' worth), counts the bonus and the wallet up, and two seconds
// later asks for a native advert and an interstitial. Its buttons: next level, restart,
// home, garage, and doubling the bonus for a rewarded advert, once.
class LevelCompleteUI : public ResultPanelUI {
public:
    static constexpr std::string_view kDoubleRewardText = "WATCH AD TO GET DOUBLE COINS";

    std::string sceneToLoadOnNextClick;
    engine::Ref<engine::GameObject> ConguratsText;
    engine::Ref<engine::Text> text_DoubleReward;
    engine::Ref<engine::Button> button_Next;
    engine::Ref<engine::Button> button_DoubleReward;

    // Nothing in the game rounds with it: (toRound / 10) * 10 + 10.
    static std::int32_t RoundUp(std::int32_t toRound) { return toRound / 10 * 10 + 10; }

    void OnClickNextButton();
    // "Yes" on the controller's advert confirmation.
    void OnClickDoubleRewardButton();

    void OnEnable() override;
    void Start() override;

protected:
    engine::GameObject* Banner() const override { return ConguratsText.TryGet(); }
    std::string_view GarageTag() const override { return "LC"; }

private:
    // The double-reward button: the confirmation, its yes bound to this panel once.
    void OfferDoubleReward();
};
