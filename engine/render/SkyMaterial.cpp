/*
 * Defines the built-in skies as small functions that each fill in a SkyMaterial, and looks them up
 * by name. Preset builds the candidates one after another, normalises the sun direction of the one
 * that matches and hands out a fresh copy. PresetNames lists the same names for callers that want
 * to offer a choice.
 */
#include "engine/render/SkyMaterial.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Day is the struct's defaults plus some cloud, so changing a default in SkyMaterial changes this
// preset. The other four set every field themselves.
SkyMaterial Day() {
    SkyMaterial s;
    s.name = "Day";
    s.cloudiness = 0.35f;
    return s;
}

SkyMaterial Sunset() {
    SkyMaterial s;
    s.name = "Sunset";
    s.zenith = Colors::Hex(0x2b3a7a);
    s.horizon = Colors::Hex(0xff9a52);
    s.ground = Colors::Hex(0x7a4f6e);
    s.horizonSharpness = 3;
    s.sunColor = Colors::Hex(0xffe0a0);
    s.sunSize = 2.2f;
    s.sunGlow = 0.9f;
    s.sunGlowSize = 9;
    s.cloudiness = 0.4f;
    s.cloudColor = Colors::Hex(0xffc4a0);
    // Directions need not have unit length here, since Preset normalises them. A y of 0.14 puts
    // the sun about 8 degrees above the horizon.
    s.sunDirection = {-0.55f, 0.14f, 0.82f};
    s.fogColor = Colors::Hex(0xe8a27a);
    s.ambientSky = Colors::Hex(0x8a7fb8);
    s.ambientGround = Colors::Hex(0x6a4a50);
    s.sunLightColor = Colors::Hex(0xffc890);
    s.sunLightIntensity = 1.3f;
    return s;
}

SkyMaterial Dawn() {
    SkyMaterial s;
    s.name = "Dawn";
    s.zenith = Colors::Hex(0x5a78c8);
    s.horizon = Colors::Hex(0xf6c2d0);
    s.ground = Colors::Hex(0x9a90b8);
    s.horizonSharpness = 2.5f;
    s.sunColor = Colors::Hex(0xfff0e0);
    s.sunSize = 1.8f;
    s.sunGlow = 0.8f;
    s.sunGlowSize = 8;
    s.cloudiness = 0.25f;
    s.cloudColor = Colors::Hex(0xffe2ec);
    s.sunDirection = {0.7f, 0.22f, 0.68f};
    s.fogColor = Colors::Hex(0xe6c6d8);
    s.ambientSky = Colors::Hex(0xa6a8d8);
    s.ambientGround = Colors::Hex(0x7a6a80);
    s.sunLightColor = Colors::Hex(0xffe0d0);
    s.sunLightIntensity = 1.1f;
    return s;
}

SkyMaterial Dusk() {
    SkyMaterial s;
    s.name = "Dusk";
    s.zenith = Colors::Hex(0x0b1030);
    s.horizon = Colors::Hex(0x4a3a78);
    s.ground = Colors::Hex(0x1a1830);
    s.horizonSharpness = 2;
    s.sunColor = Colors::Hex(0xd8e4ff);
    s.sunSize = 1.2f;
    s.sunGlow = 0.5f;
    s.sunGlowSize = 5;
    s.cloudiness = 0.15f;
    s.cloudColor = Colors::Hex(0x6a5a9a);
    // The light stands higher than at Sunset, about 27 degrees up, and its bluish colours and low
    // intensity make it read as moonlight.
    s.sunDirection = {0.35f, 0.45f, 0.82f};
    s.fogColor = Colors::Hex(0x3a3260);
    s.ambientSky = Colors::Hex(0x4a4a88);
    s.ambientGround = Colors::Hex(0x2a2040);
    s.sunLightColor = Colors::Hex(0xa8b8ff);
    s.sunLightIntensity = 0.7f;
    return s;
}

SkyMaterial Candy() {
    SkyMaterial s;
    s.name = "Candy";
    s.zenith = Colors::Hex(0x3fc6e8);
    s.horizon = Colors::Hex(0xffb3e0);
    s.ground = Colors::Hex(0xb28cff);
    s.horizonSharpness = 1.5f;
    s.sunColor = Colors::Hex(0xfffbe0);
    s.sunSize = 2;
    s.sunGlow = 0.7f;
    s.sunGlowSize = 7;
    s.cloudiness = 0.5f;
    s.cloudColor = Colors::Hex(0xfff0fa);
    s.sunDirection = {-0.4f, 0.5f, 0.77f};
    s.fogColor = Colors::Hex(0xf0c0e8);
    s.ambientSky = Colors::Hex(0xb0d8f0);
    s.ambientGround = Colors::Hex(0x9a7ac0);
    s.sunLightColor = Colors::Hex(0xfff4e8);
    s.sunLightIntensity = 1.2f;
    return s;
}

}  // namespace

// Names match exactly, including case. Each call returns a new object, so a caller may change its
// sky without touching anyone else's.
std::shared_ptr<SkyMaterial> SkyMaterial::Preset(std::string_view name) {
    // A new preset has to be added to this list and to PresetNames; nothing checks that the two
    // agree.
    for (SkyMaterial (*make)() : {Day, Sunset, Dawn, Dusk, Candy}) {
        SkyMaterial sky = make();
        if (sky.name == name) {
            // Sky code can take the direction as a unit vector only after this step, as the
            // literals above are rounded.
            sky.sunDirection = glm::normalize(sky.sunDirection);
            return std::make_shared<SkyMaterial>(std::move(sky));
        }
    }
    // An unknown name is not an error here, so callers must test for null.
    return nullptr;
}

// Built once and shared, in the same order as the list in Preset.
const std::vector<std::string>& SkyMaterial::PresetNames() {
    static const std::vector<std::string> names{"Day", "Sunset", "Dawn", "Dusk", "Candy"};
    return names;
}

}  // namespace engine
