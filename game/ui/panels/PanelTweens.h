#pragma once

namespace engine {
class GameObject;
}

// A panel's entrance: every tween animation on the panel and under it, hidden parts
// included, so a part that shows later starts from its beginning too.
void PlayPanelTweens(engine::GameObject& panel);
// Back to every tween's start, ready for the next showing.
void RewindPanelTweens(engine::GameObject& panel);
