#pragma once

namespace engine {
class RectTransform;
}

class PausePanelUI;

// The pause panel's widget tree under a canvas element, hidden: a veil, the "PAUSED"
// ribbon dropping in from the top, and a card with a big green resume button (also the
// Escape key's answer) over a row of restart, home and garage, all entering in real time.
PausePanelUI& BuildPausePanelUI(engine::RectTransform& parent);
