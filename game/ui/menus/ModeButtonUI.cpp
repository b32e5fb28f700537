/*
 * Runs one card of the mode menu from the catalogue entry that carries the card's id.
 * ModeSelectionUI calls Init once the cards are gathered; a tap on a selectable card goes up to
 * that owner, which calls SelectMode back to store the mode number. A finished advert goes through
 * SetLockState instead, which writes to the entry and then redraws the card from it.
 */
#include "game/ui/menus/ModeButtonUI.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ObjectActive.h"
#include "game/data/GameSettings.h"
#include "game/ui/menus/ButtonClick.h"
#include "game/ui/menus/ModeSelectionUI.h"
#include "game/ui/menus/UIManager.h"

using namespace engine;

void ModeButtonUI::Awake() {
    if (!button) button = GetComponent<Button>();
}

void ModeButtonUI::Start() {
    if (Button* b = button.TryGet()) b->onClick.AddListener(*this, [this] { OnClickModeButton(); });
    if (Button* b = button_Unlock.TryGet())
        b->onClick.AddListener(*this, [this] { OnClickUnlockButton(); });
}

LevelsConfiguration::ModeDetail* ModeButtonUI::ModeDetail() const {
    for (auto& mode : GameSettings::Instance().Configuration().levelsConfig.modesDetail)
        if (mode.id == id) return &mode;
    return nullptr;
}

bool ModeButtonUI::Selectable() const {
    const auto* mode = ModeDetail();
    return mode && mode->Unlocked() && !isComingSoon;
}

void ModeButtonUI::Init(Ref<ModeSelectionUI> owner) {
    // An empty owner keeps the one already set, so Init can also serve as a plain refresh.
    if (owner) modeSelection = owner;
    if (const auto* mode = ModeDetail()) {
        if (Text* name = text_ModeName.TryGet()) name->SetText(mode->name);
        SetObjectActive(image_Selected, id == GameSettings::Instance().Selections().level.ModeNo());
    }
    SetObjectActive(image_ComingSoon, isComingSoon);
    SetObjectActive(image_Lock, isComingSoon);
    RefreshLook();
}

void ModeButtonUI::RefreshLook() {
    const auto* mode = ModeDetail();
    const bool playable = Selectable();
    if (Image* picture = image_Picture.TryGet()) {
        const UIManager* ui = UIManager::instance.TryGet();
        // A null material gives the picture its normal colours. Without a UIManager there is no
        // grey material to borrow, so even a locked mode stays coloured.
        picture->material = playable || !ui ? nullptr : ui->Material().grayscale;
    }
    // Only a real mode that is still locked can be bought with an advert.
    SetObjectActive(button_Unlock, mode && !isComingSoon && !mode->Unlocked());
}

void ModeButtonUI::OnClickModeButton() {
    PlayButtonClick();
    if (!Selectable()) return;
    if (ModeSelectionUI* owner = modeSelection.TryGet()) owner->SelectMode(*this);
}

void ModeButtonUI::OnClickUnlockButton() {
    PlayButtonClick();
    UIManager* ui = UIManager::instance.TryGet();
    if (!ui || !ModeDetail()) return;
    // The card may be gone by the time the advert pays.
    ui->OfferRewardedAd([card = Ref<ModeButtonUI>(this)] {
        if (ModeButtonUI* c = card.TryGet()) c->SetLockState(false);
    });
}

void ModeButtonUI::SetLockState(bool isLocked) {
    // An unlock of all modes reaches every card, and this keeps a placeholder's entry untouched by
    // it.
    if (isComingSoon) return;
    auto* mode = ModeDetail();
    if (!mode) return;
    if (isLocked)
        mode->MarkAsLocked();
    else
        mode->MarkAsUnlocked();
    // The padlock belongs to coming-soon cards, which returned above; a locked real mode shows its
    // unlock button instead, through RefreshLook.
    SetObjectActive(image_Lock, false);
    RefreshLook();
}

void ModeButtonUI::SelectMode() {
    SetObjectActive(image_Selected, true);
    GameSettings::Instance().Selections().level.SetModeNo(id);
}

void ModeButtonUI::DeSelectMode() {
    SetObjectActive(image_Selected, false);
}
