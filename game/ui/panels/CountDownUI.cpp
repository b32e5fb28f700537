#include "game/ui/panels/CountDownUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The count as a whole number, halves away from zero, at least two digits: 3.4 → "03".
std::string CounterText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02ld", std::lround(seconds));
    return text;
}

}  // namespace

void CountDownUI::StartCountDown(std::function<void()> finish, std::function<void()> start,
                                 float length) {
    onFinish = std::move(finish);
    onStart = std::move(start);
    if (std::isfinite(length) && length >= 0)
        countDownTime = length;
    else
        Log::Error("CountDownUI.StartCountDown: a length of " + std::to_string(length) +
                   " s is not a count; keeping " + std::to_string(countDownTime) + " s");
    gameObject().SetActive(true);
}

void CountDownUI::OnEnable() {
    if (onStart) onStart();
    timer = countDownTime;
}

void CountDownUI::Update() {
    if (timer > 0) {
        timer = std::clamp(timer - Time::unscaledDeltaTime(), 0.0f, countDownTime);
        if (Text* text = text_Counter.TryGet()) text->SetText(CounterText(timer));
        return;
    }
    // The finish comes one frame after the count reached zero, with "00" on screen. Hidden
    // first: a finish action that fails must not run again every frame, and one that starts
    // a new count must not see it hidden straight away.
    if (Text* text = text_Counter.TryGet()) text->SetText("00");
    gameObject().SetActive(false);
    if (onFinish) onFinish();
}
