#pragma once

namespace engine {
class RectTransform;
}

class SettingsUI;

// The settings dialogue's widget tree under a canvas element, hidden: a veil, a card with a
// gear badge and "SETTINGS", the music and sound sliders each with its icon and name, the
// two steering choices as cards in one group, and a close button on the card's corner.
SettingsUI& BuildSettingsUI(engine::RectTransform& parent);
