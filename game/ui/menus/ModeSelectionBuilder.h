#pragma once

namespace engine {
class RectTransform;
}

class ModeSelectionUI;

// The mode selection screen under the menu scene's canvas element: the title, Back, and a
// centred, scrolling row of one big card per mode of the catalogue (its picture, its name,
// and a lock offer or a coming-soon ribbon). Starts hidden.
ModeSelectionUI& BuildModeSelection(engine::RectTransform& canvas);
