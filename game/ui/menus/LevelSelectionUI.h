#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace engine

class LevelButtonUI;

// The second step of the Play route: the selected mode's levels as a row of numbered cards,
// built afresh each time the menu shows so it always matches the stored progress. The
// furthest level reached is picked and centred; picking another one moves on to the garage.
class LevelSelectionUI : public engine::Component {
public:
    std::vector<engine::Ref<LevelButtonUI>> levelButtons;  // the cards of this showing
    engine::Ref<engine::GameObject> image_Title;
    std::string levelButtonTemplate;  // name of the card template
    engine::Ref<engine::Button> button_Back;
    engine::Ref<engine::Button> button_Next;
    engine::Ref<engine::Button> button_LeftArrow;
    engine::Ref<engine::Button> button_RightArrow;
    engine::Ref<engine::Button> button_IAP_UnlockAllLevels;
    engine::Ref<engine::ScrollRect> scrollRect_Levels;

    void SelectLevel(LevelButtonUI& levelButton);
    void SetupSelectedLevel();
    void DeSelectOtherLevels();

    void OnClickBackButton();
    void OnClickNextButton();
    void OnClickLeftArrowButton() {}
    void OnClickRightArrowButton() {}
    void OnClickIAPUnlockAllLevels();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildRow();
    void ClearRow();
};
