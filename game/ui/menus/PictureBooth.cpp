#include "game/ui/menus/PictureBooth.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

// Far above and away from any course or menu, and each stage far from the next, so that no
// scene camera reaches a stage and no stage's camera reaches another.
const Vector3 kStageOrigin{0, 8000, 0};
constexpr float kStageSpacing = 4000;
constexpr int kStageSlots = 8;

bool Drawn(const MeshRenderer& r) {
    return r.enabled() && r.mesh && r.material;
}

bool ShowsAnything(const Transform& t);

// Whether t, awake, would draw anything of itself or of its active descendants.
bool Shows(const Transform& t) {
    const auto renderers = t.gameObject().GetComponents<MeshRenderer>();
    return std::any_of(renderers.begin(), renderers.end(),
                       [](const MeshRenderer* r) { return Drawn(*r); }) ||
           std::any_of(t.children().begin(), t.children().end(),
                       [](const Transform* c) { return ShowsAnything(*c); });
}

bool ShowsAnything(const Transform& t) {
    return t.gameObject().activeSelf() && Shows(t);
}

void AddCorners(const Bounds& b, std::vector<Vector3>& corners) {
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                             i & 4 ? b.max.z : b.min.z);
}

void CopyInto(const Transform& source, Transform& copy, std::vector<Vector3>& corners) {
    copy.SetLocalPosition(source.localPosition());
    copy.SetLocalRotation(source.localRotation());
    copy.SetLocalScale(source.localScale());
    copy.gameObject().SetLayer(PictureBooth::layer);
    for (const MeshRenderer* r : source.gameObject().GetComponents<MeshRenderer>()) {
        if (!Drawn(*r)) continue;
        MeshRenderer& drawn = copy.gameObject().AddComponent<MeshRenderer>(r->mesh, r->material);
        drawn.castShadows = r->castShadows;
        drawn.receiveShadows = r->receiveShadows;
        AddCorners(r->mesh->bounds().Transformed(copy.localToWorldMatrix()), corners);
    }
    for (const Transform* child : source.children())
        if (ShowsAnything(*child))
            CopyInto(*child, GameObject::Create(child->gameObject().name(), &copy).transform(),
                     corners);
}

}  // namespace

PictureBooth& PictureBooth::Get() {
    if (PictureBooth* booth = instance.TryGet()) return *booth;
    GameObject& object = GameObject::Create("[Menu Pictures]");
    DontDestroyOnLoad(object);
    return object.AddComponent<PictureBooth>();
}

void PictureBooth::Awake() {
    instance = this;
    // Subjects and stages are made in here, asleep: what never wakes can go in the frame it
    // was made without any of it waiting to start.
    GameObject& workshop = GameObject::Create("Workshop", &transform());
    workshop.SetActive(false);
    workshop_ = &workshop;
}

GameObject& PictureBooth::Holder() {
    return GameObject::Create("Subject", &workshop_->transform());
}

void PictureBooth::CopyVisible(const Transform& subject, Transform& parent,
                               std::vector<Vector3>& corners) {
    // The subject's root may be asleep on purpose (a mission waits for its driver); what
    // shows is what would show once it woke.
    if (Shows(subject))
        CopyInto(subject, GameObject::Create(subject.gameObject().name(), &parent).transform(),
                 corners);
}

Vector3 PictureBooth::Frame(const std::vector<Vector3>& points, const Quaternion& rotation,
                            float fieldOfView, float aspect, float margin) {
    const Vector3 axes[3] = {rotation * Vec3::right, rotation * Vec3::up, rotation * Vec3::forward};
    const float tanV = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float slopes[2] = {tanV * std::max(aspect, 0.01f) / margin, tanV / margin};
    // In the camera's axes, a camera at (a, b, -d) sees a point (x, y, z) across when
    // |x - a| <= slope * (z + d). Over all points that holds for the least d at
    // d = (max(x - slope z) - min(x + slope z)) / (2 slope), centred at a = the mean of the
    // two; the same goes upwards, and the farther of the two distances serves both.
    // Measured from one of the points: stages stand kilometres out, where the sums of large
    // numbers would lose the centimetres that matter.
    const Vector3 origin = points.empty() ? Vector3(0) : points.front();
    Vector3 at = origin;
    float distance = 0;
    for (int axis = 0; axis < 2; ++axis) {
        float high = -1e30f, low = 1e30f;
        for (const Vector3& point : points) {
            const Vector3 p = point - origin;
            const float across = glm::dot(p, axes[axis]), depth = glm::dot(p, axes[2]);
            high = std::max(high, across - slopes[axis] * depth);
            low = std::min(low, across + slopes[axis] * depth);
        }
        if (points.empty()) high = low = 0;
        at += axes[axis] * ((high + low) * 0.5f);
        distance = std::max(distance, (high - low) / (2 * slopes[axis]));
    }
    return at - axes[2] * distance;
}

bool PictureBooth::Shoot(GameObject& holder, const Shot& shot, const PictureSheets::Cell& cell) {
    GameObject& stage = GameObject::Create("Stage", &workshop_->transform());
    stage.SetLayer(layer);
    const int slot = nextSlot_++ % kStageSlots;
    stage.transform().SetPosition(kStageOrigin + Vec3::right * (kStageSpacing * float(slot)));
    std::vector<Vector3> corners;
    for (const Transform* subject : holder.transform().children())
        CopyVisible(*subject, stage.transform(), corners);
    Destroy(holder);
    if (corners.empty()) {
        Destroy(stage);
        return false;
    }

    const float aspect = cell.viewport.z * float(cell.texture->width()) /
                         std::max(cell.viewport.w * float(cell.texture->height()), 1.0f);
    GameObject& eye = GameObject::Create("Camera", &stage.transform());
    eye.SetLayer(layer);
    const Vector3 at = Frame(corners, shot.rotation, shot.fieldOfView, aspect, shot.margin);
    eye.transform().SetPositionAndRotation(at, shot.rotation);
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = shot.fieldOfView;
    const Vector3 forward = shot.rotation * Vec3::forward;
    float nearest = 1e30f, farthest = 0;
    for (const Vector3& p : corners) {
        nearest = std::min(nearest, glm::dot(p - at, forward));
        farthest = std::max(farthest, glm::dot(p - at, forward));
    }
    camera.nearClipPlane = std::max(0.05f, nearest * 0.8f);
    camera.farClipPlane = farthest * 1.2f + 1;
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Colors::clear;
    camera.cullingMask = 1u << layer;
    camera.targetTexture = cell.texture;
    camera.viewport = cell.viewport;
    camera.look = shot.look;
    // The pictures are there before the frame's own cameras need them.
    camera.depth = -1000;
    camera.smallObjectPixels = 0.5f;
    stage.transform().SetParent(&transform());
    stages_.push_back({&stage, &camera});
    return true;
}

void PictureBooth::Update() {
    std::erase_if(stages_, [](const Stage& s) {
        Camera* camera = s.camera.TryGet();
        GameObject* stage = s.stage.TryGet();
        if (!stage) return true;
        if (camera && camera->framesRendered() == 0) return false;
        stage->SetActive(false);
        Destroy(*stage);
        return true;
    });
}
