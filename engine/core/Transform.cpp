/*
 * Computes world values by walking up the parent chain on every call; only the local pose is
 * stored, and the world setters convert back into it. SetParent keeps parent_ and the parent's
 * children_ in step, then hands over to World::Reparent for root lists, active state and
 * callbacks.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/Log.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Matrix4x4 Transform::localToWorldMatrix() const {
    // Applies scale, then rotation, then translation. A child at local (1, 0, 0) under an
    // unrotated root at (5, 0, 0) with scale 2 lands at (7, 0, 0).
    Matrix4x4 local = glm::translate(Matrix4x4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(Matrix4x4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    // Solves parent rotation * local = n for local; normalizing again keeps rounding errors from
    // building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * n) : n;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies per axis and ignores rotation, so it is only approximate when a rotated child sits
// under a non-uniform scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // w = 0 drops the translation but keeps the scale, unlike TransformDirection.
    return Vector3(localToWorldMatrix() * Vector4(v, 0));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // A Self delta is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = Math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Math::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Math::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // At zero distance there is no direction to face, so the rotation is kept.
    if (glm::length(dir) < 1e-9f) return;
    SetRotation(Math::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would leave root() and the other walks up the parents without an end.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("SetParent: '" + gameObject().name() +
                   "' cannot become a child of its own "
                   "descendant '" +
                   parent->gameObject().name() + "'");
        return;
    }
    // Read before parent_ changes, since all three are derived from the chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    Transform* old = parent_;
    if (old) std::erase(old->children_, this);
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vec3::one;
        auto safe = [](float s) { return std::abs(s) < 1e-9f ? 1.0f : s; };
        // World scale 2 under a parent scale of 4 gives 0.5; an axis where the parent's scale is
        // near zero is divided by 1 instead.
        localScale_ = worldScale / Vector3(safe(ps.x), safe(ps.y), safe(ps.z));
    }
    // Last, because it reads the new parent_ and may run callbacks, which then see the final pose.
    World::Current()->Reparent(gameObject(), old);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("GetChild(" + std::to_string(index) + ") on '" +
                                gameObject().name() + "', which has " +
                                std::to_string(children_.size()) + " children");
    return *children_[index];
}

Transform* Transform::Find(std::string_view path) const {
    // Without a slash only direct children are tested. Siblings sharing a name are tried in turn,
    // so "A/B" reaches a second A when the first has no B.
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) {
        auto& roots = gameObject().scene().GetRootGameObjects();
        return std::size_t(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
    }
    auto& siblings = parent_->children_;
    return std::size_t(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;  // root order follows creation
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The limit is taken after the erase: moving A to 3 in [A, B, C] leaves [B, C], clamps to 2
    // and gives [B, C, A].
    siblings.insert(siblings.begin() + std::ptrdiff_t(std::min(index, siblings.size())), this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

}  // namespace engine
