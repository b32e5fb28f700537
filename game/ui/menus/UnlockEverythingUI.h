#pragma once

#include "game/ui/menus/UnlockDialogueUI.h"

// The dialogue offering everything at once.
class UnlockEverythingUI : public UnlockDialogueUI {};
