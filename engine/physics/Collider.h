#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderRecord;
class WorldImpl;
}  // namespace detail

// A shape on a scene object. It belongs to the rigid body on its own object or on the
// nearest ancestor (all such colliders make one compound body); with no body it is static
// and follows its transform when code moves it. It follows its object's scale.
//
// A trigger collider does not push anything: it reports OnTriggerEnter/Stay/Exit for every
// other collider that overlaps it, once per collider pair, to both sides. Enabling or
// activating a collider inside a trigger reports an enter; disabling, deactivating or
// destroying it reports no exit.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider belongs to, none for a static collider.
    Rigidbody* attachedRigidbody() const;

    const ColliderShape& shape() const { return shape_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ColliderShape::Kind kind) { shape_.kind = kind; }
    // Subclasses edit shape_ through these, so that bad sizes are refused with a log line
    // and every accepted change reaches the world.
    bool AcceptFinite(const char* what, const Vector3& value) const;
    bool AcceptPositive(const char* what, float value) const;
    void ShapeChanged();

    ColliderShape shape_;

private:
    friend class detail::WorldImpl;
    bool isTrigger_ = false;
    detail::ColliderRecord* record_ = nullptr;  // set while the world knows this collider
};

}  // namespace engine
