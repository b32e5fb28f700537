#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Easing.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class UiBuilder;
}  // namespace engine

// The look every menu screen shares: its ink and gold, its bold outlined titles and its
// entrance tweens.
namespace MenuLook {

inline constexpr engine::Color kInk = engine::Colors::Hex(0x0b1330);
inline constexpr engine::Color kGold = engine::Colors::Hex(0xffc640);

// Bold, on one line, outlined in ink (and with a soft drop shadow unless asked not to).
engine::Text& Outlined(engine::Text& text, float width, bool shadow = true);

// The round Back at the top left of a full-screen menu; the device's back key presses it.
engine::Button& BackButton(const engine::UiBuilder& ui, engine::RectTransform& root);
// A Next that picking a card stands in for: there for the menu's wiring, never shown.
engine::Button& HiddenNextButton(const engine::UiBuilder& ui, engine::RectTransform& root);

// Menus show over a paused game too: every animation runs on real time.
template <class T>
T& AddTween(engine::GameObject& object, float duration, float delay, engine::Ease ease) {
    T& tween = object.AddComponent<T>();
    tween.duration = duration;
    tween.delay = delay;
    tween.ease = ease;
    tween.unscaledTime = true;
    return tween;
}

}  // namespace MenuLook
