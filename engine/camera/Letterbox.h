#pragma once

#include <array>

#include "engine/camera/TimeMode.h"
#include "engine/core/Component.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Color.h"

namespace engine {

// Black bars across the top and bottom of the screen for cinematics. Cut scenes switch them
// on and off (SetShown, or a timeline's letterbox track); they slide in and out over
// transitionSeconds of their clock, which is unscaled by default so that bars still move
// while the game is slowed or paused. The LetterboxSystem draws them over the scene, before
// the UI. They are drawn only while the component is enabled on an active object.
class Letterbox : public Component {
public:
    float barHeight = 0.12f;  // of the screen's height, each bar, when fully in
    float transitionSeconds = 0.6f;
    Color color = Colors::black;
    TimeMode timeMode = TimeMode::Unscaled;

    void SetShown(bool shown) { shown_ = shown; }
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    bool shown() const { return shown_; }
    // How far the bars are in, 0..1, eased.
    float amount() const;
    // Puts the bars fully in or out at once (a scene that starts inside a cinematic).
    void Snap();

    // The two bars for a screen of this size, in pixels from the bottom-left: bottom, top.
    std::array<Rect, 2> Bars(float screenWidth, float screenHeight) const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool shown_ = false;
    float progress_ = 0;  // linear 0..1
};

}  // namespace engine
