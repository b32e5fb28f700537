/*
 * Announces the dialogue's opening to its listeners at its first start and, on the okay button,
 * plays the click, announces the closing and only then hides the object.
 */
#include "game/ui/panels/AdNotAvailableUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"

void AdNotAvailableUI::Start() {
    events.onDialogueOpen.Invoke();
    if (engine::Button* okay = button_Okay.TryGet())
        okay->onClick.AddListener(*this, [this] { OnClickOkayButton(); });
}

void AdNotAvailableUI::OnClickOkayButton() {
    if (SoundManager* sound = SoundManager::instance.TryGet())
        sound->PlaySound(GameSettings::Instance().SoundClips().buttonClick);
    events.onDialogueClose.Invoke();
    gameObject().SetActive(false);
}
