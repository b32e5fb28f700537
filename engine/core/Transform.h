/*
 * Splits a transform into two layers: the local members read or write the stored fields directly,
 * while the world-space ones go through the parent chain, so their cost grows with depth. Moving a
 * parent therefore moves its whole subtree with no update step. parent_ and children_ are two
 * halves of one link and have to change together.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation and scale of a scene object, relative to its parent, and the
// object's place in the hierarchy. Every object has exactly one, its first component.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    // Normalized so that the rotations multiplied up the chain stay unit length.
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Math::Euler(e); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    // Scale doesn't affect these three axes, as they use rotation alone.
    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 up() const { return rotation() * Vec3::up; }
    Vector3 right() const { return rotation() * Vec3::right; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only; TransformPoint adds scale and position, TransformVector adds scale.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up);

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default; moves the object into its new root's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    std::size_t childCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const;
    // This is the live list: SetParent and SetSiblingIndex change it, so a loop that moves
    // children needs a copy.
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by name, or by a path of names ("Panel/button_Play").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Has no effect on a root, for which SetSiblingIndex returns at once.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    // World links new objects to their parent and detaches dying ones by writing parent_ and
    // children_ directly.
    friend class World;
    Vector3 localPosition_{0, 0, 0};
    // w comes first: this is the identity rotation.
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // Null for a root, which is listed in its scene instead.
    Transform* parent_ = nullptr;
    // In sibling order and not owned: World holds the objects.
    std::vector<Transform*> children_;
};

}  // namespace engine
