#pragma once

namespace engine {
class RectTransform;
}

class Loading;

// Builds the consent splash under parent: the splash panel and, over it, the consent
// dialogue with its accept, decline and privacy-policy buttons, both hidden until the
// component shows them. The privacy-policy address comes from the settings' links.
class ConsentLayout {
public:
    static Loading& Build(engine::RectTransform& parent);
};
