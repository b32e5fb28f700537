/*
 * Keeps a material's settings as a short list of named floats, searched in order, with saturation
 * and brightness mirrored in plain members.
 */
#include "engine/ui/UiMaterial.h"

namespace engine {

UiMaterial::UiMaterial(std::string name) : name_(std::move(name)) {
    // Setting both here makes HasProperty true for them on every material, and the factories below
    // then overwrite these entries.
    SetFloat(kSaturation, 1);
    SetFloat(kBrightness, 1);
}

std::shared_ptr<UiMaterial> UiMaterial::Grayscale() {
    auto m = std::make_shared<UiMaterial>("Grayscale");
    m->SetFloat(kSaturation, 0);
    m->SetFloat(kBrightness, 0.8f);
    return m;
}

std::shared_ptr<UiMaterial> UiMaterial::Shine(const Color& color) {
    auto m = std::make_shared<UiMaterial>("Shine");
    m->shine_ = true;
    m->shineColor_ = color;
    m->SetFloat(kShineLocation, 0);
    m->SetFloat(kShineWidth, 0.22f);
    m->SetFloat(kShineAngle, 20);
    m->SetFloat(kShineStrength, 0.55f);
    return m;
}

bool UiMaterial::HasProperty(std::string_view property) const {
    for (const auto& [name, value] : floats_)
        if (name == property) return true;
    return false;
}

float UiMaterial::GetFloat(std::string_view property, float fallback) const {
    for (const auto& [name, value] : floats_)
        if (name == property) return value;
    return fallback;
}

void UiMaterial::SetFloat(std::string_view property, float value) {
    // Bumped even when the value stays the same, so callers that set a float needlessly also
    // change the version.
    ++version_;
    // The mirrors must change together with the list, or saturation() and GetFloat would disagree.
    if (property == kSaturation) saturation_ = value;
    if (property == kBrightness) brightness_ = value;
    for (auto& [name, v] : floats_)
        if (name == property) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(property), value);
}

}  // namespace engine
