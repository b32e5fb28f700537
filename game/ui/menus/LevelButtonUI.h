#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class LevelSelectionUI;

// One card of the level row: the level's course, its number, its stars or a padlock, and a
// gold frame while it is the picked level. A locked card ignores taps; the one card the menu picks
// offers its unlock for a rewarded advert.
class LevelButtonUI : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<LevelSelectionUI> levelSelection;
    engine::Ref<engine::Text> text_LevelNo;
    // The level's course seen from above, behind the number, on its pane; both hidden where
    // there is no picture.
    engine::Ref<engine::Image> image_Course;
    engine::Ref<engine::Image> image_CoursePane;
    engine::Ref<engine::Image> image_Selector;
    engine::Ref<engine::Image> image_Lock;
    engine::Ref<engine::GameObject> image_Stars;  // shown instead of the padlock
    engine::Ref<engine::Button> button_WatchVideoToUnlock;
    std::int32_t modeNo = 1;
    std::int32_t levelNo = 1;
    std::string prefID;  // the level's unlock key
    bool unlocked = false;

    void Init(engine::Ref<LevelSelectionUI> owner, std::int32_t mode, std::int32_t level);
    void SetSelected(bool selectedState);
    void SetLockState(bool isLock);

    bool UnlockLevelRewardRewarded() const { return unlockLevelRewardRewarded_; }
    void SetUnlockLevelRewardRewarded(bool rewarded);

    void OnClickLevelButton();
    void OnClickWatchVideoToUnlockButton();

    void Awake() override;
    void Start() override;

private:
    bool unlockLevelRewardRewarded_ = false;
};
