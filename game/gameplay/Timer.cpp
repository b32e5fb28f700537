#include "game/gameplay/Timer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"

using namespace engine;

namespace {

// A whole number, rounded half away from zero, with at least two digits: "07", "59", "1017".
std::string TwoDigits(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02ld", std::lround(value));
    return text;
}

void Show(const Ref<Text>& label, float value) {
    if (Text* text = label.TryGet()) text->SetText(TwoDigits(value));
}

}  // namespace

Timer::TimerTime::TimerTime(const TimerTime& other)
    : minutes(other.minutes), seconds(other.seconds), miliseconds(other.miliseconds) {}

void Timer::TimerTime::Reset() {
    totalSeconds = minutes = seconds = miliseconds = 0;
}

void Timer::StartTimer() {
    if (timerRunning) return;
    gameObject().SetActive(true);
    timerRunning = true;
    events.onTimerStart.Invoke();
}

void Timer::ResetTimer() {
    if (!timerRunning) return;
    timerRunning = false;
    GamePlayVariables& run = GameSettings::Instance().GameplayVariables();
    run.minute = int(timerTime.minutes);
    run.seconds = int(timerTime.seconds);
    run.miliseconds = int(timerTime.miliseconds);
    const TimerTime finalTime(timerTime);
    timerTime.Reset();
    Invoke("HideTimer", 2, [this] { HideTimer(); });
    events.onTimerReset.Invoke(finalTime);
}

void Timer::HideTimer() {
    gameObject().SetActive(false);
}

void Timer::Update() {
    if (!timerRunning) return;
    TimerTime& t = timerTime;
    t.totalSeconds += Time::deltaTime();
    t.miliseconds += Time::deltaTime() * 1000;
    // Whole seconds are carried after the frame's time is in, keeping the part above 1000,
    // so the read-out never shows 1000 ms or more and the clock loses nothing at each second.
    while (t.miliseconds >= 1000) {
        t.miliseconds -= 1000;
        if (t.seconds >= 59) {
            t.minutes += 1;
            t.seconds = 0;
        } else {
            t.seconds += 1;
        }
    }
    Show(text_Minutes, t.minutes);
    Show(text_Seconds, t.seconds);
    Show(text_Miliseconds, t.miliseconds);
}
