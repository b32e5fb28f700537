#pragma once

namespace engine {

class GameObject;

// What the screens do to all the tween animations of a panel at once when it is shown or
// hidden.
class Tweens {
public:
    // Every tween animation on the object and under it (inactive objects too, when asked).
    static void PlayAll(GameObject& root, bool includeInactive);
    static void PlayReverseAll(GameObject& root, bool includeInactive);
    static void RewindAll(GameObject& root, bool includeInactive);
    static bool AnyPlaying(GameObject& root, bool includeInactive);
};

}  // namespace engine
