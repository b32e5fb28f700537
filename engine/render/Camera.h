#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"

namespace engine {

struct RenderSettings;

enum class CameraClear {
    Sky,         // the scene's sky (the background colour when it has none)
    SolidColor,  // the background colour
    DepthOnly,   // keeps the picture below (an overlay camera)
    Nothing,
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
};

// A perspective camera looking along its object's forward. Enabled cameras render every
// frame in order of depth, lowest first, into the window or their target texture;
// disabling the component stops it without touching its object.
class Camera : public Component, public RenderListed {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor = Colors::black;
    std::uint32_t cullingMask = ~0u;  // bit n draws objects on layer n
    // The part of the target drawn into, 0..1 from the bottom-left.
    Vector4 viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture;  // none: the window
    // The sky, ambient light, fog and shadow reach this camera draws with; none: the active
    // scene's. A picture taken for a menu keeps the haze of the scene around it out.
    std::shared_ptr<const RenderSettings> look;
    // Objects that would cover fewer pixels across than this are left out; 0 draws all.
    float smallObjectPixels = 1.5f;

    // World to view space: +X right, +Y up, +Z along the camera's forward.
    Matrix4x4 ViewMatrix() const;
    // View space to the GPU's clip space for a picture of this aspect ratio.
    Matrix4x4 ProjectionMatrix(float aspect) const;
    // Pixels from the bottom-left of a screen of the given size; z is the distance in front
    // of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world, float screenWidth, float screenHeight) const;
    Ray ScreenPointToRay(const Vector2& pixels, float screenWidth, float screenHeight) const;

    // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; null
    // when no camera renders.
    static Camera* main();

    // Pictures this camera has drawn: one taken for a menu can be switched off once it shows.
    long framesRendered() const { return framesRendered_; }

    void OnEnable() override { RenderWorld::Get().cameras.Add(*this); }
    void OnDisable() override { RenderWorld::Get().cameras.Remove(*this); }

private:
    friend class Renderer;
    long framesRendered_ = 0;
};

}  // namespace engine
