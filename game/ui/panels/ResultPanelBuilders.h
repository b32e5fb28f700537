#pragma once

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class LevelCompleteUI;
class LevelFailedUI;

// The widget trees of the run's result panels, built hidden under a canvas element (the
// Controller scene's HUD canvas): a veil, a big title ribbon that drops in from the top
// ("LEVEL COMPLETE" in gold, "LEVEL FAILED" in red), a card that pops in with the level,
// a short-lived sticker under the ribbon, the run time, the reward and the wallet total
// (with coin icons, sliding in one after the other), the advert offer as a wide button and
// a row of buttons with icons. Every entrance plays in real time.

// Next is the big green button; the offer doubles the bonus.
LevelCompleteUI& BuildLevelCompleteUI(engine::RectTransform& parent);
// Restart is the big green button; the offer skips the level.
LevelFailedUI& BuildLevelFailedUI(engine::RectTransform& parent);

// The "watch an advert?" question the result panels ask before a rewarded advert: a card
// over theirs with a play badge, a title, the question (adText), "NO THANKS", which closes it, and
// "WATCH" (adYesButton), which also closes it before its other listeners act.
struct AdConfirmationParts {
    engine::GameObject& panel;
    engine::Button& yes;
    engine::Text& text;
};
AdConfirmationParts BuildAdConfirmationPanel(engine::RectTransform& parent);
