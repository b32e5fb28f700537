/*
 * Builds a camera's matrices, converts between world points and screen pixels, and picks the main
 * camera from the enabled ones. WorldToScreenPoint goes through both matrices; ScreenPointToRay
 * undoes the same steps with plain trigonometry, so the field-of-view clamp and the viewport
 * mapping must stay the same in both.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled object neither stretches the picture nor alters view-space
    // distances.
    Matrix4x4 world = glm::translate(Matrix4x4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    // Keeps the planes positive and apart, since the projection divides by their difference: near
    // 0.3 with far 0.1 gives far 0.3003.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // View space is left-handed with +Z ahead, as GL's clip space is, so no axis flips.
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)),
                                 std::max(aspect, 1e-4f), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float w, float h) const {
    Vector4 view = ViewMatrix() * Vector4(world, 1);
    float aspect = (w * viewport.z) / std::max(h * viewport.w, 1e-6f);
    Vector4 clip = ProjectionMatrix(aspect) * view;
    // clip.w equals view.z here, so this point is level with the camera and has no place on
    // screen. Behind the camera the divide mirrors x and y, so callers check z.
    if (std::abs(clip.w) < 1e-6f) return {w * 0.5f, h * 0.5f, view.z};
    Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    float x = (viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.z) * w;
    float y = (viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.w) * h;
    return {x, y, view.z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixels, float w, float h) const {
    float vx = (pixels.x / w - viewport.x) / std::max(viewport.z, 1e-6f);
    float vy = (pixels.y / h - viewport.y) / std::max(viewport.w, 1e-6f);
    float aspect = (w * viewport.z) / (h * viewport.w);
    float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // A point on the plane one unit ahead: with a 90 degree view and aspect 1, the top right
    // corner gives (1, 1, 1).
    Vector3 local((vx * 2 - 1) * tanHalf * aspect, (vy * 2 - 1) * tanHalf, 1);
    const Transform& t = transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

Camera* Camera::main() {
    // Null sorts last, so the first candidate replaces it; equal depths fall back to the lower
    // renderSequence().
    auto before = [](const Camera* a, const Camera* b) {
        if (!b) return true;
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->renderSequence() < b->renderSequence();
    };
    Camera* tagged = nullptr;
    Camera* lowest = nullptr;
    for (Camera* camera : RenderWorld::Get().cameras.items()) {
        if (camera->CompareTag("MainCamera") && before(camera, tagged)) tagged = camera;
        if (before(camera, lowest)) lowest = camera;
    }
    return tagged ? tagged : lowest;
}

}  // namespace engine
