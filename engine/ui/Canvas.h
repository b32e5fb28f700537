#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

// The root of a screen of UI, drawn over the 3D scene. It is laid out on a reference
// resolution (1920x1080 by default) and scaled to the window: matchWidthOrHeight 0 keeps
// the reference width, 1 the reference height, and values between blend the two in log
// space, so one layout fits 16:9 desktops and 19.5:9 phones alike. Canvases of every
// loaded scene are drawn in order of sortingOrder (lowest first, so the loading screen
// that survives scene loads sits above with a high order), and receive pointers in the
// reverse order. Put a canvas on a root object.
class Canvas : public UiBehaviour {
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;

    // Pixels per canvas unit for a screen of this size.
    static float ScaleFor(const Vector2& screenPixels, const Vector2& reference, float match);
    float ScaleFor(const Vector2& screenPixels) const {
        return ScaleFor(screenPixels, referenceResolution, matchWidthOrHeight);
    }
    // The scale of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float scale) { scaleFactor_ = scale; }

    // Order of enabling, which breaks ties between canvases of the same sortingOrder.
    std::uint64_t sequence() const { return sequence_; }
    // True when another canvas above it in the hierarchy draws it as part of itself.
    bool IsNested() const;

    void OnEnable() override;
    void OnDisable() override;

    // The enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

protected:
    void Register(UiParts& parts, bool attach) override;

private:
    float scaleFactor_ = 1;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
