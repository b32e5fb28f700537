#pragma once

#include <string>
#include <string_view>

#include "game/ui/panels/ResultPanelUI.h"

// The result panel of a failed run. Shown, it pays the run's coins with the level bonus
// (the same bonus as a completed level), counts them and the wallet up, and two seconds
// later asks for a native advert and an interstitial. Its buttons: restart, home, garage,
// and skipping the level for a rewarded advert, once. The selection moves on only when a
// skip is granted.
class LevelFailedUI : public ResultPanelUI {
public:
    static constexpr std::string_view kSkipLevelText = "WATCH AD TO SKIP THIS LEVEL";

    std::string sceneToLoadOnSkipLevel;
    engine::Ref<engine::GameObject> YouLose;
    engine::Ref<engine::Button> button_SkipLevel;

    // Moves the selection on from the played level, as completing it would.
    void SkipLevel();
    // "Yes" on the controller's advert confirmation.
    void OnClickSkipLevelButton();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    engine::GameObject* Banner() const override { return YouLose.TryGet(); }
    std::string_view GarageTag() const override { return "LF"; }

private:
    void OfferSkip();
};
