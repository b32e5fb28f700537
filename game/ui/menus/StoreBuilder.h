#pragma once

namespace engine {
class RectTransform;
}

class NotEnoughCashPanelUI;
class StoreUI;
class UnlockAllLevelsUI;
class UnlockEverythingUI;

// The store screen under the menu scene's canvas: a card per advert offer with its counter
// and claimed badge, and the purchase-looking offers (built, kept hidden). Starts hidden.
StoreUI& BuildStore(engine::RectTransform& canvas);
// The dialogue over the garage when a vehicle costs more than the player has. Starts hidden.
NotEnoughCashPanelUI& BuildNotEnoughCash(engine::RectTransform& canvas);
// The two unlock dialogues; their buy buttons stay hidden. Both start hidden.
UnlockAllLevelsUI& BuildUnlockAllLevels(engine::RectTransform& canvas);
UnlockEverythingUI& BuildUnlockEverything(engine::RectTransform& canvas);
