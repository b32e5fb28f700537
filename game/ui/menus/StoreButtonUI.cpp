/*
 * Shows or hides an offer's claimed badge, and does nothing when none is set.
 */
#include "game/ui/menus/StoreButtonUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void StoreButtonUI::SetClaimed(bool claimed) const {
    if (engine::Image* badge = image_Claimed.TryGet()) badge->gameObject().SetActive(claimed);
}
