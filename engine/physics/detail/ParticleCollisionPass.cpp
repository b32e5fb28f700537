#include "engine/physics/detail/ParticleCollisionPass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Dispatch.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleCollisionRegistry.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/QueryCallbacks.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {
namespace {

// What one system's particles may hit: what the layer matrix lets the emitter's layer meet,
// narrowed by the system's own mask; triggers only when asked. The body the emitter rides
// on is left out, so a bike's exhaust or a jet on a swinging hazard never hits its carrier.
QueryFilter FilterFor(const WorldImpl& world, const GameObject& owner,
                      const ParticleCollisionSettings& settings) {
    const int layer = LayerMatrix::Valid(owner.layer()) ? owner.layer() : 0;
    QueryFilter filter;
    filter.layerMask = world.layers().Row(layer) & settings.layerMask;
    filter.triggers = settings.collideWithTriggers ? QueryTriggerInteraction::Collide
                                                   : QueryTriggerInteraction::Ignore;
    filter.ignoreBody = owner.GetComponentInParent<Rigidbody>();
    return filter;
}

// Each particle's path is swept as a small ball. Bullet's ray test against a box misses a
// surface the ray starts within about a centimetre of, and a particle is often looked at
// just short of the surface it is about to hit; sweeps find it. A sweep that starts in a
// collider (a block the particle was born in, a wall it was put just off) reports it at
// once: such hits are passed over, since the ball was not outside that surface to begin
// with, and the sweep looks on for what lies beyond.
constexpr btScalar kPointRadius = 1e-3f;  // metres: what a particle of radius 0 is swept as
constexpr btScalar kStartSlack = 5e-4f;   // a ball overlapping a surface this little is outside

class WorldCaster : public ParticleCaster {
public:
    WorldCaster(WorldImpl& world, const QueryFilter& filter)
        : world_(world), filter_(filter), scope_(filter_) {}

    bool Cast(const Vector3& from, const Vector3& to, float radius, ParticleHit& hit) override {
        const btVector3 start = ToBt(from), end = ToBt(to);
        const btScalar r = std::max(btScalar(radius), kPointRadius);
        if (!IsFinite(start) || !IsFinite(end) || !std::isfinite(r) || start == end) return false;
        SweepCollector sweep(scope_);
        sweep.keep = [&](const RawHit& h) {
            return (start - h.point).dot(h.normal) >= r - kStartSlack;
        };
        btSphereShape ball(r);
        const btQuaternion still = btQuaternion::getIdentity();
        world_.dynamics().convexSweepTest(&ball, btTransform(still, start), btTransform(still, end),
                                          sweep);
        return !sweep.hits.empty() && Fill(sweep.hits.front(), hit);
    }

private:
    static bool Fill(const RawHit& raw, ParticleHit& hit) {
        Collider* collider = raw.record->collider;
        if (!collider) return false;
        const BodyRecord* body = raw.record->body;
        GameObject& other =
            body && body->rigidbody ? body->rigidbody->gameObject() : collider->gameObject();
        hit.point = ToEngine(raw.point);
        hit.normal = ToEngine(raw.normal);
        hit.fraction = raw.fraction;
        hit.other = Ref<GameObject>(other);
        hit.collider = Ref<Component>(collider);
        return true;
    }

    WorldImpl& world_;
    QueryFilter filter_;
    QueryScope scope_;
};

// The emitter's object, while the system is still registered, its owner is active and
// the hit object is still there and active; otherwise nothing is due any more.
GameObject* Receiver(std::uint64_t id, const Ref<GameObject>& other) {
    ParticleSimulation* simulation = ParticleCollisionRegistry::Find(id);
    GameObject* owner = simulation ? simulation->owner() : nullptr;
    GameObject* hit = other.TryGet();
    if (!owner || !owner->activeInHierarchy() || !hit || !hit->activeInHierarchy()) return nullptr;
    return owner;
}

void DeliverTo(std::uint64_t id, const Ref<GameObject>& other) {
    GameObject* owner = Receiver(id, other);
    if (!owner) return;
    // A snapshot: a callback may add components, which must wait for the next step.
    std::vector<Ref<Component>> components;
    for (auto& c : owner->components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.TryGet();
        if (!c || !c->isActiveAndEnabled()) continue;
        // An earlier callback may have disabled the emitter or the object it hit.
        if (Receiver(id, other) != owner) return;
        GameObject& hit = *other.TryGet();
        SafeCall(c, "OnParticleCollision", [&] { c->OnParticleCollision(hit); });
    }
}

}  // namespace

void ParticleCollisionPass::Cast(WorldImpl& world) {
    hitSystems_.clear();
    for (const ParticleCollisionRegistry::Entry& entry : ParticleCollisionRegistry::entries()) {
        ParticleSimulation& simulation = *entry.simulation;
        const GameObject* owner = simulation.owner();
        if (!owner || !owner->activeInHierarchy()) continue;
        WorldCaster caster(world, FilterFor(world, *owner, simulation.settings().collision));
        simulation.Collide(caster);
        if (!simulation.collisionEvents().empty()) hitSystems_.push_back(entry.id);
    }
}

void ParticleCollisionPass::Deliver() {
    for (std::uint64_t id : std::exchange(hitSystems_, {})) {
        const ParticleSimulation* simulation = ParticleCollisionRegistry::Find(id);
        if (!simulation) continue;
        // Each hit object once, in the order it was first hit; handles, because callbacks
        // may destroy things.
        std::vector<Ref<GameObject>> others;
        for (const ParticleCollisionEvent& e : simulation->collisionEvents())
            if (e.other && std::find(others.begin(), others.end(), e.other) == others.end())
                others.push_back(e.other);
        for (const Ref<GameObject>& other : others) DeliverTo(id, other);
    }
}

}  // namespace engine::detail
