#pragma once

#include "game/ui/menus/UnlockDialogueUI.h"

// The dialogue offering all levels at once.
class UnlockAllLevelsUI : public UnlockDialogueUI {};
