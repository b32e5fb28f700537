#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A full-screen count-down shown before the game pauses: it calls onStart when shown and
// onFinish once the count has reached zero, then hides itself. It counts in real time, so
// it runs on while the game's time scale is 0.
class CountDownUI : public engine::Component {
public:
    float timer = 0;  // seconds left
    std::function<void()> onStart;
    std::function<void()> onFinish;
    float countDownTime = 3.5f;
    engine::Ref<engine::Text> text_Counter;

    // Stores the actions and the length and shows the overlay. While it is already shown
    // only the stored values change; the running count goes on from where it is.
    void StartCountDown(std::function<void()> onFinish, std::function<void()> onStart,
                        float countDownTime);

    void OnEnable() override;
    void Update() override;
};
