#pragma once

#include <string>

namespace engine {
class RectTransform;
}

class CountDownUI;
class TriesLeftUI;
class fillImage;

// The widget trees of the gameplay overlays, built under a canvas element (the Controller
// scene's HUD canvas). Each overlay starts hidden; its component shows it.

// Full screen: a dark veil and a big bold number in a ring, pulsing each second on real
// time (the game is paused while it counts).
CountDownUI& BuildCountDownUI(engine::RectTransform& parent);
// A ribbon across the upper middle of the screen with the message, popping in when shown.
TriesLeftUI& BuildTriesLeftUI(engine::RectTransform& parent);
// A small card with two bars that fill in turn and a caption that goes away at the end.
fillImage& BuildFillImage(engine::RectTransform& parent, const std::string& caption);
