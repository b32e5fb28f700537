#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/TweenAnimation.h"

namespace engine {
class RectTransform;
class Text;
class UiBuilder;
}  // namespace engine

// The pieces every dialogue of the game shares, so they all open alike: a veil, a card that
// pops in, a round badge on the card's top edge and a bold title.

// A tween that plays each time its object shows, in real time: dialogues open over a
// paused game too.
template <class T>
T& AddDialogueTween(engine::GameObject& object, float duration, engine::Ease ease) {
    T& tween = object.AddComponent<T>();
    tween.duration = duration;
    tween.ease = ease;
    tween.unscaledTime = true;
    tween.playOnEnable = true;
    return tween;
}

// A full-screen veil under the card: it dims the game and takes every tap.
engine::RectTransform& DialogueRoot(engine::RectTransform& parent, std::string name, bool shown,
                                    float dim);
// The card, popping in each time the dialogue shows.
engine::RectTransform& DialogueCard(const engine::UiBuilder& ui, engine::RectTransform& root,
                                    const engine::Vector2& size);
// A round badge centred on the card's top edge; returns its face for the icon or word.
engine::RectTransform& DialogueBadge(const engine::UiBuilder& ui, engine::RectTransform& card,
                                     const engine::Color& color, const engine::Color& top);
engine::Text& DialogueTitle(const engine::UiBuilder& ui, engine::RectTransform& card,
                            std::string_view text);
