/*
 * Runs the level screen: it fills a row with cards while the screen is enabled and empties it when
 * disabled. OnEnable builds the row from the chosen mode's catalogue entry, then a short delayed
 * step picks the furthest level reached and scrolls to it. A tapped card calls SelectLevel, which
 * stores the choice in GameSettings through the card and moves on to the garage as Next would. The
 * list levelButtons is shared by all these steps and holds the current row in level order.
 */
#include "game/ui/menus/LevelSelectionUI.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/PellarisSDK.h"
#include "game/common/MyFirebaseManager.h"
#include "game/common/ObjectActive.h"
#include "game/data/GameSettings.h"
#include "game/data/MyIAPManager.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/LevelButtonUI.h"
#include "game/ui/menus/UIManager.h"

using namespace engine;
using Menus = UIManager::Menus;

namespace {

constexpr float kSetupDelay = 0.1f;  // the cards have started by then

}  // namespace

void LevelSelectionUI::Start() {
    // Pairs each button with the method it runs, so a new button needs only one more entry.
    const std::pair<Ref<Button>, void (LevelSelectionUI::*)()> bindings[] = {
        {button_Back, &LevelSelectionUI::OnClickBackButton},
        {button_Next, &LevelSelectionUI::OnClickNextButton},
        {button_LeftArrow, &LevelSelectionUI::OnClickLeftArrowButton},
        {button_RightArrow, &LevelSelectionUI::OnClickRightArrowButton},
        {button_IAP_UnlockAllLevels, &LevelSelectionUI::OnClickIAPUnlockAllLevels},
    };
    // Buttons the scene lacks are passed over. The handler is copied into the lambda because the
    // listener outlives this loop and its table.
    for (const auto& [button, handler] : bindings)
        if (Button* b = button.TryGet())
            b->onClick.AddListener(*this, [this, handler = handler] { (this->*handler)(); });
}

void LevelSelectionUI::OnEnable() {
    if (PellarisSDK* ads = PellarisSDK::instance.TryGet()) ads->CloseNative();
    MyFirebaseManager::LogEvent("LS_", "Open_", 0);
    if (GameObject* title = image_Title.TryGet()) title->SetActive(true);
    SetObjectActive(button_Back, true);
    BuildRow();
    // Scheduled under a name so that OnDisable can cancel it if the screen closes within the
    // delay.
    Invoke("SetupSelectedLevel", kSetupDelay, [this] { SetupSelectedLevel(); });
}

void LevelSelectionUI::OnDisable() {
    // Cancelled before the row is cleared, so a pending pick does not run on a closed screen.
    CancelInvoke("SetupSelectedLevel");
    if (GameObject* title = image_Title.TryGet()) title->SetActive(false);
    SetObjectActive(button_Back, false);
    ClearRow();
}

void LevelSelectionUI::BuildRow() {
    // Clearing first means a second call replaces the row and never doubles it; it also leaves the
    // row empty on each early return below.
    ClearRow();
    ScrollRect* scroll = scrollRect_Levels.TryGet();
    if (!scroll || !scroll->content) return;
    const std::int32_t modeNo = GameSettings::Instance().Selections().level.ModeNo();
    const auto* mode = GameSettings::Instance().Configuration().levelsConfig.Mode(modeNo);
    if (!mode) {
        Log::Error("LevelSelectionUI: mode " + std::to_string(modeNo) + " is not in the catalogue");
        return;
    }
    // Only the first locked level is offered for an advert, so one offer shows at a time.
    bool offered = false;
    // Level numbers start at 1 and include totalLevels. With five levels and only 1 and 2
    // unlocked, cards 3, 4 and 5 are locked and card 3 alone gets the offer.
    for (std::int32_t n = 1; n <= mode->totalLevels; ++n) {
        GameObject* object =
            Templates::Instantiate(levelButtonTemplate, &scroll->content->transform());
        LevelButtonUI* card = object ? object->GetComponent<LevelButtonUI>() : nullptr;
        if (!card) {
            Log::Error("LevelSelectionUI: the card template \"" + levelButtonTemplate +
                       "\" has no LevelButtonUI");
            // An object without the card component is removed so it does not sit in the row. The
            // loop then stops, as the same template would serve the remaining levels too.
            if (object) Destroy(*object);
            return;
        }
        // Named by number, so a script or a reader of the hierarchy finds each card.
        object->SetName("Level " + std::to_string(n));
        // Init must come before the check below, because it is what sets the card's unlocked flag.
        card->Init(this, modeNo, n);
        if (!card->unlocked && !offered) {
            SetObjectActive(card->button_WatchVideoToUnlock, true);
            offered = true;
        }
        levelButtons.emplace_back(card);
    }
}

void LevelSelectionUI::ClearRow() {
    for (const Ref<LevelButtonUI>& card : levelButtons)
        if (LevelButtonUI* c = card.TryGet()) {
            // Out of the layout at once, so a new row never sits beside the old one.
            c->gameObject().SetActive(false);
            Destroy(c->gameObject());
        }
    // The references go as well, so later passes over the list see only the next row's cards.
    levelButtons.clear();
}

void LevelSelectionUI::SetupSelectedLevel() {
    // The furthest level reached in order: a level unlocked by advert past a locked one
    // does not count.
    LevelButtonUI* furthest = nullptr;
    // Relies on the list being in level order. With 1, 2 and 3 unlocked, 4 locked and 5 unlocked,
    // the loop stops at 4 and picks 3.
    for (const Ref<LevelButtonUI>& card : levelButtons) {
        LevelButtonUI* c = card.TryGet();
        if (!c || !c->unlocked) break;
        furthest = c;
    }
    if (!furthest) return;  // a mode without levels has nothing to pick
    // Frames are cleared first so that just one card ends up with the gold frame.
    DeSelectOtherLevels();
    // Beyond showing the frame, this stores the level in GameSettings, so a level is already
    // chosen before any tap.
    furthest->SetSelected(true);
    // The row's rectangles must be this frame's, whatever has been drawn so far.
    if (UiSystem* system = UiSystem::Current()) system->UpdateLayout();
    if (ScrollRect* scroll = scrollRect_Levels.TryGet())
        if (auto* rect = furthest->gameObject().GetComponent<RectTransform>())
            scroll->SetHorizontalNormalizedPosition(scroll->NormalizedPositionToCenter(*rect).x);
}

void LevelSelectionUI::DeSelectOtherLevels() {
    // Only hides frames; the stored level is left as it was.
    for (const Ref<LevelButtonUI>& card : levelButtons)
        if (LevelButtonUI* c = card.TryGet()) c->SetSelected(false);
}

void LevelSelectionUI::SelectLevel(LevelButtonUI& levelButton) {
    DeSelectOtherLevels();
    // The level is stored before the move to the garage, so the next screen finds the new choice
    // in GameSettings.
    levelButton.SetSelected(true);
    // Goes through the button's own event, so its other listeners hear a card tap as well; Start
    // has bound OnClickNextButton there. Without the button the handler is called directly.
    if (Button* next = button_Next.TryGet())
        next->onClick.Invoke();
    else
        OnClickNextButton();
}

void LevelSelectionUI::OnClickNextButton() {
    PlayButtonClick();
    // No advert on the way into the garage.
    if (UIManager* ui = UIManager::instance.TryGet())
        ui->SetActiveMenu(Menus::VehicleSelection, true, "LS", true);
}

void LevelSelectionUI::OnClickBackButton() {
    PlayButtonClick();
    if (UIManager* ui = UIManager::instance.TryGet())
        ui->SetActiveMenu(Menus::ModeSelection, true, "LS", true);
}

void LevelSelectionUI::OnClickIAPUnlockAllLevels() {
    PlayButtonClick();
    MyIAPManager* ledger = MyIAPManager::instance.TryGet();
    if (!ledger) return;
    ledger->Events().onCompleteUnlockAllLevels.AddListener(*this, [this] {
        for (const Ref<LevelButtonUI>& card : levelButtons)
            if (LevelButtonUI* c = card.TryGet()) c->SetLockState(false);
    });
}
