/*
 * Searches the whole list once per pattern, so an exact pair beats a wildcard listed before it.
 * The result refers into custom or fallback and must not outlive them.
 */
#include "engine/camera/CameraBlendDefinition.h"

namespace engine {

const CameraBlendDefinition& FindBlend(const std::vector<CustomBlend>& custom,
                                       const CameraBlendDefinition& fallback, std::string_view from,
                                       std::string_view to) {
    const std::string_view any = CustomBlend::anyCamera;
    const std::pair<std::string_view, std::string_view> wanted[] = {
        {from, to}, {from, any}, {any, to}};
    for (const auto& [f, t] : wanted)
        for (const CustomBlend& b : custom)
            if (b.from == f && b.to == t) return b.blend;
    return fallback;
}

}  // namespace engine
