/*
 * Draws one level card and answers its taps. Init sets the card's numbers, reads the lock state
 * from UnlockRules and dresses the card to match; SetLockState writes the pref and runs Init again
 * to redraw. A tap on an unlocked card goes to the owning menu, which selects the card and moves
 * on. A rewarded advert ends in SetLockState(false).
 */
#include "game/ui/menus/LevelButtonUI.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMaterial.h"
#include "game/common/MyFirebaseManager.h"
#include "game/common/ObjectActive.h"
#include "game/data/GameSettings.h"
#include "game/data/PrefKeys.h"
#include "game/data/UnlockRules.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/LevelSelectionUI.h"
#include "game/ui/menus/MenuPictures.h"
#include "game/ui/menus/UIManager.h"

using namespace engine;

void LevelButtonUI::Awake() {
    // A button already assigned by whoever built the card is kept; the lookup on the same object
    // is only a fallback.
    if (!button) button = GetComponent<Button>();
}

void LevelButtonUI::Start() {
    if (Button* b = button.TryGet())
        b->onClick.AddListener(*this, [this] { OnClickLevelButton(); });
    if (Button* b = button_WatchVideoToUnlock.TryGet())
        b->onClick.AddListener(*this, [this] { OnClickWatchVideoToUnlockButton(); });
}

void LevelButtonUI::Init(Ref<LevelSelectionUI> owner, std::int32_t mode, std::int32_t level) {
    // A null owner leaves the earlier one in place, so a redraw cannot cut the card off from its
    // menu.
    if (owner) levelSelection = owner;
    modeNo = mode;
    levelNo = level;
    // SetLockState writes under this key, so Init must have run before it.
    prefID = PrefKeys::Level(modeNo, levelNo);
    char digits[16];
    // Pads to two digits: level 7 shows "07", level 12 shows "12". Sixteen bytes hold even the
    // longest 32-bit value.
    std::snprintf(digits, sizeof digits, "%02d", int(levelNo));
    if (Text* number = text_LevelNo.TryGet()) number->SetText(digits);
    unlocked = UnlockRules::LevelUnlocked(modeNo, levelNo);
    SetObjectActive(image_Lock, !unlocked);
    if (GameObject* stars = image_Stars.TryGet()) stars->SetActive(unlocked);
    const UIManager* ui = UIManager::instance.TryGet();
    // Null for an unlocked card, which also takes off the grey that an earlier Init put on.
    // Without a UIManager a locked card keeps its colours, though its course still fades.
    const std::shared_ptr<UiMaterial> look = unlocked || !ui ? nullptr : ui->Material().grayscale;
    if (Image* card = button ? button->GetComponent<Image>() : nullptr) card->material = look;
    if (Image* course = image_Course.TryGet()) {
        course->sprite = MenuPictures::Level(modeNo, levelNo);
        course->material = look;
        // A locked level's course is there to look forward to: grey and faded.
        course->color = Color(1, 1, 1, unlocked ? 1.0f : 0.55f);
        course->gameObject().SetActive(course->sprite != nullptr);
        if (Image* pane = image_CoursePane.TryGet())
            pane->gameObject().SetActive(course->sprite != nullptr);
    }
}

void LevelButtonUI::SetSelected(bool selectedState) {
    SetObjectActive(image_Selector, selectedState);
    // Deselecting only hides the frame; the level stored in GameSettings stays until another card
    // is selected.
    if (!selectedState) return;
    auto& selection = GameSettings::Instance().Selections().level;
    selection.SetModeNo(modeNo);
    selection.SetLevelNo(levelNo);
}

void LevelButtonUI::SetLockState(bool isLock) {
    // The pref holds 1 for unlocked and 0 for locked, and is written before Init works out the
    // state afresh.
    Prefs::SetInt(prefID, isLock ? 0 : 1);
    SetObjectActive(button_WatchVideoToUnlock, isLock);
    Init(levelSelection, modeNo, levelNo);
}

void LevelButtonUI::SetUnlockLevelRewardRewarded(bool rewarded) {
    unlockLevelRewardRewarded_ = rewarded;
    if (!rewarded) return;
    SetLockState(false);
    MyFirebaseManager::LogEvent("RewardedAd_", "UnlockLevel_", 0);
}

void LevelButtonUI::OnClickLevelButton() {
    // A locked card stays silent: the padlock is the answer.
    if (!unlocked) return;
    if (LevelSelectionUI* owner = levelSelection.TryGet()) owner->SelectLevel(*this);
    SetSelected(true);
}

void LevelButtonUI::OnClickWatchVideoToUnlockButton() {
    MyFirebaseManager::LogEvent("LS_", prefID + "_WatchAdToUnlock_", 0);
    PlayButtonClick();
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui) return;
    // The card may be gone by the time the advert pays; the latest offer replaces this one.
    ui->OfferRewardedAd([card = Ref<LevelButtonUI>(this)] {
        if (LevelButtonUI* c = card.TryGet()) c->SetUnlockLevelRewardRewarded(true);
    });
}
