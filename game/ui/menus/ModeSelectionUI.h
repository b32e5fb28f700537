#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class TweenAnimation;
}  // namespace engine

class ModeButtonUI;

// The first step of the Play route: one card per game mode in a scrolling row. Picking an
// unlocked mode stores it as the selected mode and moves straight on (after the advert-wait
// panel unless adverts are removed); Back returns to the main menu.
class ModeSelectionUI : public engine::Component {
public:
    std::vector<engine::Ref<ModeButtonUI>> modeButtons;  // set at start-up
    engine::Ref<engine::GameObject> image_Title;
    engine::Ref<engine::Button> button_Back;
    engine::Ref<engine::Button> button_Next;
    engine::Ref<engine::Button> button_LeftArrow;
    engine::Ref<engine::Button> button_RightArrow;
    engine::Ref<engine::Button> button_IAP_UnlockAllModes;
    engine::Ref<engine::ScrollRect> scrollRect_Modes;

    void SelectMode(ModeButtonUI& modeButton);
    void DeSelecOtherModes();

    void OnClickBackButton();
    void OnClickNextButton();
    void OnClickLeftArrowButton() {}
    void OnClickRightArrowButton() {}
    void OnClickUnlockAllModes();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Level selection when the scene has it; otherwise the stored mode's run at once.
    static void GoToLevelSelection();
    void ShowAlongside(bool show) const;
    void PlayTweens();

    std::vector<engine::Ref<engine::TweenAnimation>> played_;
    bool started_ = false;
};
