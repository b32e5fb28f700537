#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// How a graphic is shaded beyond its colour, shared by every image that uses it: one
// grayscale material greys every locked card, one shine material animated by its
// "_ShineLocation" float sweeps a highlight across every image that wears it.
//
// Named floats it understands: "_Saturation" (1 as drawn, 0 grey), "_Brightness"
// (multiplies the colour), and for shine materials "_ShineLocation" (0..1: the band enters
// from the left edge at 0 and has left by the right edge at 1), "_ShineWidth" (a fraction
// of the image's width), "_ShineAngle" (degrees the band leans) and "_ShineStrength".
class UiMaterial {
public:
    static constexpr const char* kSaturation = "_Saturation";
    static constexpr const char* kBrightness = "_Brightness";
    static constexpr const char* kShineLocation = "_ShineLocation";
    static constexpr const char* kShineWidth = "_ShineWidth";
    static constexpr const char* kShineAngle = "_ShineAngle";
    static constexpr const char* kShineStrength = "_ShineStrength";

    explicit UiMaterial(std::string name);

    // Grey and a little darker: locked content.
    static std::shared_ptr<UiMaterial> Grayscale();
    // A white highlight band to sweep across images.
    static std::shared_ptr<UiMaterial> Shine(const Color& color = Colors::white);

    const std::string& name() const { return name_; }
    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetFloat(std::string_view property, float value);

    // Bumped by every SetFloat, so images wearing the material know to draw afresh.
    std::uint64_t version() const { return version_; }
    float saturation() const { return saturation_; }
    float brightness() const { return brightness_; }
    bool shine() const { return shine_; }
    const Color& shineColor() const { return shineColor_; }

private:
    std::string name_;
    std::vector<std::pair<std::string, float>> floats_;
    // The properties drawing reads every frame, kept apart from the name lookup.
    float saturation_ = 1;
    float brightness_ = 1;
    bool shine_ = false;
    Color shineColor_ = Colors::white;
    std::uint64_t version_ = 0;
};

}  // namespace engine
