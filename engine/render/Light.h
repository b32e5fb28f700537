#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RenderWorld.h"

namespace engine {

enum class LightType {
    Directional,  // the sun: shines along its object's forward, everywhere
    Point,        // a lamp: all round its position, fading out at range
    Spot,         // a headlight: a cone along its forward, fading out at range
};

// A light on its object. Up to four directional and eight point or spot lights count in a
// frame; the first directional light with shadows casts the one shadow map.
class Light : public Component, public RenderListed {
public:
    LightType type = LightType::Directional;
    Color color = Colors::white;
    float intensity = 1;
    float range = 10;      // metres, point and spot
    float spotAngle = 40;  // the whole cone, degrees
    // Directional only. The game turns it on only where the device can afford it.
    bool shadows = false;
    float shadowStrength = 0.85f;
    // A lens flare drawn where the light shows on screen, of this brightness; 0: none.
    float flareBrightness = 0;

    void OnEnable() override { RenderWorld::Get().lights.Add(*this); }
    void OnDisable() override { RenderWorld::Get().lights.Remove(*this); }
};

}  // namespace engine
