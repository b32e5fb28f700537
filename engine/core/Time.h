#pragma once

namespace engine {

// The engine's clocks. Scaled time follows timeScale; unscaled time does not. During a
// fixed step deltaTime reads the fixed step. Written only by the frame loop.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() { return timeScale_; }
    // Clamped to 0..100.
    static void SetTimeScale(float scale);
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static long frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // The longest frame the game ever sees; a hitch beyond it is cut short.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

private:
    friend class Engine;
    static void Reset();
    static void BeginFrame(float unscaledFrameSeconds);

    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
