/*
 * Turns each pair report into callbacks on the components of both sides. DeliverSide picks the
 * receiving side, builds a Collision from its point of view when the kind needs one, and passes it
 * through Call to each component that is still active. Callbacks can change the world midway, so
 * components are held by handle and both colliders are checked again before every call.
 */
#include "engine/physics/detail/ReportDelivery.h"

#include <optional>

#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {
namespace {

using Kind = PairReport::Kind;

// A live handle is not enough: the collider's serial must still be the one captured in the report,
// or it counts as gone.
bool InWorld(const ReportSide& side) {
    Collider* c = side.collider.TryGet();
    return c && WorldImpl::SerialOf(*c) == side.serial;
}

const char* CallbackName(Kind kind) {
    switch (kind) {
        case Kind::TriggerEnter:
            return "OnTriggerEnter";
        case Kind::TriggerStay:
            return "OnTriggerStay";
        case Kind::TriggerExit:
            return "OnTriggerExit";
        case Kind::CollisionEnter:
            return "OnCollisionEnter";
        case Kind::CollisionExit:
            return "OnCollisionExit";
    }
    return "";
}

// The objects that hear about a collider's contacts: its own, and its body's.
std::vector<GameObject*> Receivers(Collider& collider) {
    // The collider's own object comes first. The body's object is added only when it is a
    // different one, so a collider sitting beside its Rigidbody is not told twice.
    std::vector<GameObject*> out{&collider.gameObject()};
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->gameObject() != out[0])
        out.push_back(&body->gameObject());
    return out;
}

// Both colliders must be alive, as the other one is dereferenced. Stored normals point towards the
// low side, so the high side sees them negated: normal (0, 1, 0) with impulse 2 adds (0, 2, 0) for
// low and (0, -2, 0) for high. Each contact's scalar impulse keeps its sign, and without contacts
// the total stays zero.
Collision MakeCollision(const PairReport& report, bool lowSide) {
    const ReportSide& self = lowSide ? report.low : report.high;
    const ReportSide& other = lowSide ? report.high : report.low;
    const float sign = lowSide ? 1.0f : -1.0f;
    Vector3 impulse{0, 0, 0};
    std::vector<ContactPoint> contacts;
    contacts.reserve(report.contacts.size());
    for (const RawContact& c : report.contacts) {
        impulse += c.normal * (c.impulse * sign);
        contacts.push_back(
            {c.point, c.normal * sign, c.separation, c.impulse, self.collider, other.collider});
    }
    return Collision(*other.collider, impulse, self.velocity - other.velocity, std::move(contacts));
}

// The collision pointer may be null for trigger kinds only; the two collision kinds dereference
// it.
void Call(Component& c, Kind kind, Collider& other, Collision* collision) {
    SafeCall(&c, CallbackName(kind), [&] {
        switch (kind) {
            case Kind::TriggerEnter:
                c.OnTriggerEnter(other);
                break;
            case Kind::TriggerStay:
                c.OnTriggerStay(other);
                break;
            case Kind::TriggerExit:
                c.OnTriggerExit(other);
                break;
            case Kind::CollisionEnter:
                c.OnCollisionEnter(*collision);
                break;
            case Kind::CollisionExit:
                c.OnCollisionExit(*collision);
                break;
        }
    });
}

void DeliverSide(const PairReport& report, bool lowSide) {
    const ReportSide& self = lowSide ? report.low : report.high;
    const ReportSide& other = lowSide ? report.high : report.low;
    if (!InWorld(self) || !InWorld(other)) return;
    const bool collision =
        report.kind == Kind::CollisionEnter || report.kind == Kind::CollisionExit;
    std::optional<Collision> made;
    // Built once per side, after the check above has made both handles usable, and shared by all
    // receivers of that side.
    if (collision) made.emplace(MakeCollision(report, lowSide));
    for (GameObject* receiver : Receivers(*self.collider)) {
        // A snapshot: a callback may add components, which must wait for the next report.
        std::vector<Ref<Component>> components;
        for (auto& c : receiver->components()) components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.TryGet();
            if (!c || !c->isActiveAndEnabled()) continue;
            // Returning here ends the whole side, including the body's object if its turn has not
            // come yet.
            if (!InWorld(self) || !InWorld(other)) return;
            Call(*c, report.kind, *other.collider, made ? &*made : nullptr);
        }
    }
}

}  // namespace

void Deliver(const std::vector<PairReport>& reports) {
    for (const PairReport& report : reports) {
        // The low side hears first, and its callbacks can silence the high side: if one removes
        // either collider, the second call finds it gone and delivers nothing.
        DeliverSide(report, true);
        DeliverSide(report, false);
    }
}

}  // namespace engine::detail
