/*
 * Looks up the sound manager at each click and plays the GameSettings clip through it.
 */
#include "game/ui/menus/ButtonClick.h"

#include "game/common/SoundManager.h"
#include "game/data/GameSettings.h"

void PlayButtonClick() {
    if (SoundManager* sound = SoundManager::instance.TryGet())
        sound->PlaySound(GameSettings::Instance().SoundClips().buttonClick);
}
