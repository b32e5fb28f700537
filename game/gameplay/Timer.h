#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The run's clock on the HUD: from the hand-over of control to the end of the run.
class Timer : public engine::Component {
public:
    struct TimerTime {
        float totalSeconds = 0;
        float minutes = 0;
        float seconds = 0;
        float miliseconds = 0;

        TimerTime() = default;
        // A copy carries the read-out but not the total.
        TimerTime(const TimerTime& other);
        TimerTime& operator=(const TimerTime& other) = default;
        void Reset();
    };

    struct Event {
        engine::Event<> onTimerStart;
        engine::Event<TimerTime> onTimerReset;
    };

    TimerTime timerTime;
    engine::Ref<engine::Text> text_Minutes;
    engine::Ref<engine::Text> text_Seconds;
    engine::Ref<engine::Text> text_Miliseconds;  // optional
    Event events;
    bool timerRunning = false;
    float alarmSeconds = 0;

    Event& Events() { return events; }
    void StartTimer();
    void ResetTimer();
    void HideTimer();

    void Update() override;
};
