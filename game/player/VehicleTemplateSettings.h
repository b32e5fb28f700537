#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {
class JsonReader;
}

// What the bike templates add to the bikes' tuning files: the parts every bike shares (the
// magnet collider, the effects anchor, the cinematic dolly paths around it) and each bike's
// paint. Read from "Templates/Vehicles" (assets/Resources/Templates/README.md has the format).
struct VehicleTemplateSettings {
    static constexpr const char* ResourcePath = "Templates/Vehicles";

    struct Paint {
        std::string vehicle;  // the template it belongs to
        engine::Color body;
        engine::Color trim;
        engine::Color seat;
    };
    struct DollyPathLayout {
        std::string name;
        bool looped = false;
        std::vector<engine::Vector3> points;  // in the bike's own space
    };

    engine::Vector3 magnetCenter{0, 0.8f, 0};
    float magnetRadius = 4;  // before the game's magnet scale
    engine::Vector3 particlePos{0, 0.45f, -1.05f};
    engine::Color tyre;
    engine::Color metal;
    std::vector<DollyPathLayout> cinematicPaths;
    std::vector<Paint> paints;

    // The paint of a template, or null.
    const Paint* PaintOf(std::string_view vehicle) const;

    // Faults are logged with the file, the place and what was expected, and give none.
    static std::optional<VehicleTemplateSettings> Load();
    // One settings document; faults are recorded on the reader.
    static VehicleTemplateSettings Read(const engine::JsonReader& root);
};
