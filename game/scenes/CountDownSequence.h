#pragma once

#include <memory>

namespace engine {
class CameraBrain;
class RectTransform;
class TimelineAsset;
}  // namespace engine

class CountDown;

// The start of a run: "3", "2", "1" a second apart, each with a beep, then "GO!" with a
// higher tone as the count-down's timeline ends and the controller hands the bike over.
// Two camera shots circle the bike meanwhile and ease into the chase camera by the end.
class CountDownSequence {
public:
    static constexpr double kBeat = 1;              // seconds a number stays up
    static constexpr double kDuration = 3 * kBeat;  // "GO!" comes with the end
    // Played through SoundManager, so the player's sound volume applies.
    static constexpr const char* kBeepClip = "countdown_beep";
    static constexpr const char* kGoClip = "countdown_go";
    // What the timeline's signals are called.
    static constexpr const char* kSignals[] = {"Three", "Two", "One", "Go"};

    // The timeline: which number shows when, the signals, the shots and their moves.
    static std::shared_ptr<const engine::TimelineAsset> Timeline();

    // The count-down object at the scene root, switched off (the controller switches it on
    // to start counting): CountDown, its CutScene (switched off again when it ends) and the
    // timeline's player, with the cameras under "Cameras". The numbers and "GO!" go on the
    // HUD; "GO!" outlives the count-down and goes away by itself. brain: the camera the
    // shots drive, which the last shot leaves already showing its own camera.
    static CountDown& Build(engine::RectTransform& hud, engine::CameraBrain& brain);
};
