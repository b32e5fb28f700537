#pragma once

namespace engine {
class RectTransform;
}

class LevelSelectionUI;

// The level selection screen under the menu scene's canvas element: the title, Back, and a
// scrolling row that the menu fills with level cards (registered as the template
// "LevelCard") each time it shows. Starts hidden.
LevelSelectionUI& BuildLevelSelection(engine::RectTransform& canvas);
