#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A procedural sky: a gradient from the zenith through the horizon to the ground below it,
// a sun disc with its glow, and optional soft clouds. The sun sits where the scene's sun
// light comes from (RenderSettings::sun, else the brightest directional light), or at
// sunDirection when there is none.
struct SkyMaterial {
    std::string name;
    Color zenith = Colors::Hex(0x2f6fd6);
    Color horizon = Colors::Hex(0xbfdcf5);
    Color ground = Colors::Hex(0x6f8fb0);
    float horizonSharpness = 2;  // higher: the horizon colour hugs the horizon
    Color sunColor = Colors::Hex(0xfff3d6);
    float sunSize = 1.5f;   // angular radius in degrees
    float sunGlow = 0.6f;   // brightness of the halo round the sun
    float sunGlowSize = 6;  // degrees from the sun's centre where the halo is half as bright
    float cloudiness = 0;   // 0 clear .. 1 heavy
    Color cloudColor = Colors::white;
    Vector3 sunDirection{0.3f, 0.6f, 0.75f};  // towards the sun

    // What the look suggests for the rest of the scene, used by RenderSettings::UseSky.
    Color fogColor = Colors::Hex(0xc6dbee);
    Color ambientSky = Colors::Hex(0x9fbfe0);
    Color ambientGround = Colors::Hex(0x5d6470);
    Color sunLightColor = Colors::Hex(0xfff1dc);
    float sunLightIntensity = 1.2f;

    // "Day", "Sunset", "Dawn", "Dusk", "Candy"; null for a name not among them.
    static std::shared_ptr<SkyMaterial> Preset(std::string_view name);
    static const std::vector<std::string>& PresetNames();
};

}  // namespace engine
