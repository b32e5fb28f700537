/*
 * Keeps Bullet's world in line with the engine's colliders and rigidbodies. Component calls mostly
 * queue work: Requeue lists colliders, MarkDirty lists bodies, and Flush settles both. Resolve
 * picks a place for each queued collider (a static object of its own, a child shape of a body, or
 * a trigger that follows a body), then Rebuild remakes the compound, mass and bounds of each dirty
 * body. The lists colliders_ and bodies_ own the records, while components, Bullet objects and
 * queues hold plain pointers that must be gone before a record is freed. During a step removals
 * are set aside and Flush does nothing.
 */
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {
namespace {

// Below these speeds (m/s, rad/s) for two seconds a body falls asleep. Bullet's own
// defaults (0.8 m/s) would stop a slowly rolling barrel.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;
// A body that has no collider still turns: like a solid ball of 0.5 m radius.
constexpr btScalar kBareInertia = 0.1f;

// Removes in constant time by moving the last record into the gap and correcting its slot: erasing
// slot 1 of 4 moves the record from slot 3 to slot 1. List order is not kept, and the item is
// destroyed here, so its reference is dead afterwards.
template <class T>
void EraseSlot(std::vector<std::unique_ptr<T>>& list, T& item) {
    std::size_t slot = item.slot;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// Wakes the bodies that a broadphase box test finds. Lone colliders, static bodies and kinematic
// bodies are passed over.
class WakeCallback : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        ObjectInfo* info = ObjectInfo::Of(object);
        if (info && info->kind == ObjectInfo::Kind::Body && !object->isStaticOrKinematicObject())
            object->activate(true);
        return true;
    }
};

}  // namespace

WorldImpl::WorldImpl(PhysicsWorld& owner) : owner_(owner) {
    dynamics_.setGravity(btVector3(0, -9.81f, 0));
    // Bullet calls these around each internal substep; true selects the call before it. Both hand
    // over this world as user info, through which a static function can reach it.
    dynamics_.setInternalTickCallback(&WorldImpl::PreTick, this, true);
    dynamics_.setInternalTickCallback(&WorldImpl::PostTick, this, false);
    // Only moving objects need their bounds refreshed each step; static ones are moved by
    // this world, which refreshes them itself.
    dynamics_.setForceUpdateAllAabbs(false);
    // Set before any object is added, because the filter is asked when a pair first appears.
    dynamics_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
    InstallChildShapeFilter();
}

WorldImpl::~WorldImpl() {
    RemoveChildShapeFilter();
    // Components may outlive the world (an engine torn down out of order): they must
    // find no record rather than a dangling one.
    for (auto& c : colliders_) {
        if (c->collider) c->collider->record_ = nullptr;
        // A collider has an object only while it is Static or Attached; a Child is part of its
        // body and leaves with it.
        if (c->object) dynamics_.removeCollisionObject(c->object.get());
    }
    for (auto& b : bodies_) {
        if (b->rigidbody) b->rigidbody->record_ = nullptr;
        if (b->inWorld) dynamics_.removeRigidBody(b->body.get());
    }
    // The records own the Bullet objects, so they are freed only after those have left the
    // dynamics world.
    colliders_.clear();
    bodies_.clear();
}

// Walks from the collider's own object up through its parents and takes the first rigidbody not
// being destroyed. A rigidbody without a record still counts, and Resolve then parks the collider
// instead of making it static.
Rigidbody* WorldImpl::OwnerOf(const Collider& collider) {
    for (const GameObject* o = &collider.gameObject(); o; o = o->parentObject())
        for (Rigidbody* body : o->GetComponents<Rigidbody>())
            if (!body->destroying_) return body;
    return nullptr;
}

// Serials count up from 1, which leaves 0 free to mean a collider without a record.
std::uint64_t WorldImpl::SerialOf(const Collider& collider) {
    return collider.record_ ? collider.record_->serial : 0;
}
ColliderRecord* WorldImpl::RecordOf(const Collider& collider) {
    return collider.record_;
}
BodyRecord* WorldImpl::RecordOf(const Rigidbody& rigidbody) {
    return rigidbody.record_;
}

// Components ----------------------------------------------------------------------------

void WorldImpl::AddCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>(*this, collider, nextSerial_++);
    record->slot = colliders_.size();
    collider.record_ = record.get();
    bySerial_[record->serial] = record.get();
    Requeue(*record, false);
    // Moving the unique_ptr does not move the record, so the plain pointers stored above stay
    // valid.
    colliders_.push_back(std::move(record));
}

void WorldImpl::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    collider.record_ = nullptr;
    record->collider = nullptr;
    bySerial_.erase(record->serial);
    // The record must leave the queue, because Resolve dereferences its collider, which is null
    // from here on.
    std::erase(pending_, record);
    if (stepping_) {
        leftDuringStep_.push_back(record);
        return;
    }
    Discard(*record);
    Flush();
}

// Forces both a new placement and a new shape, whichever property changed. Without the replace
// flag Resolve could take its early return.
void WorldImpl::ColliderChanged(Collider& collider) {
    if (!collider.record_) return;
    collider.record_->shapeDirty = true;
    Requeue(*collider.record_, true);
}

void WorldImpl::AddBody(Rigidbody& rigidbody) {
    auto body = std::make_unique<BodyRecord>(*this, rigidbody, nextSerial_++);
    body->slot = bodies_.size();
    rigidbody.record_ = body.get();
    TakePoseFromObject(*body);
    body->body->setLinearVelocity(ToBt(rigidbody.velocity_));
    body->body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
    MarkDirty(*body);
    bodies_.push_back(std::move(body));
    // Colliders already in the world under this object now belong to it.
    for (Collider* c : rigidbody.gameObject().GetComponentsInChildren<Collider>())
        if (c->record_) Requeue(*c->record_, false);
}

void WorldImpl::RemoveBody(Rigidbody& rigidbody) {
    BodyRecord* body = rigidbody.record_;
    if (!body) return;
    // AddBody gives these velocities back to Bullet, so a body that is removed and added again
    // keeps its motion.
    rigidbody.velocity_ = ToEngine(body->body->getLinearVelocity());
    rigidbody.angularVelocity_ = ToEngine(body->body->getAngularVelocity());
    rigidbody.record_ = nullptr;
    body->rigidbody = nullptr;
    if (stepping_) {
        bodiesLeftDuringStep_.push_back(body);
        return;
    }
    DiscardBody(*body);
    Flush();
}

// The mark comes first: OwnerOf then skips this rigidbody, so its colliders resolve to the next
// body up the parents, or become static if there is none. During a step they stay queued until a
// later Flush.
void WorldImpl::BodyDestroyed(Rigidbody& rigidbody) {
    rigidbody.destroying_ = true;
    for (auto& c : colliders_)
        if (c->collider && c->owner == &rigidbody) Requeue(*c, false);
    Flush();
}

// A pose that is not finite is kept in shown only; current and previous hold on to their old
// values, so Rebuild does not place the body at it.
void WorldImpl::TakePoseFromObject(BodyRecord& body) {
    const Transform& t = body.rigidbody->transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    body.shown = {p, q};
    if (!IsFinite(p) || !IsFinite(q)) return;  // the first sync reports it
    body.current = body.previous = ToBt(p, q);
}

// Outside a step, a body with no rebuild waiting is updated in place. Otherwise the change is left
// to Rebuild, which calls ApplyMassProperties itself.
void WorldImpl::BodyChanged(BodyRecord& body) {
    if (stepping_ || body.dirty)
        MarkDirty(body);
    else
        ApplyMassProperties(body);
}

void WorldImpl::BodyReshaped(BodyRecord& body) {
    MarkDirty(body);
    // Whether a mesh may stay concave depends on the body being kinematic.
    for (ColliderRecord* c : body.children) Requeue(*c, false);
}

void WorldImpl::Teleport(BodyRecord& body, const btTransform& objectPose) {
    body.SetObjectPose(objectPose, true);
    body.previous = body.current = objectPose;
    body.kinematicTarget.reset();
    // Bullet's queries find objects by their broadphase bounds, which would stay at the old place
    // until the next refresh.
    if (body.inWorld) dynamics_.updateSingleAabb(body.body.get());
    for (ColliderRecord* c : body.attached) dynamics_.updateSingleAabb(c->object.get());
    const Transform& t = body.rigidbody->transform();
    body.shown = {t.position(), t.rotation()};
}

// Settings ------------------------------------------------------------------------------

Vector3 WorldImpl::gravity() const {
    return ToEngine(dynamics_.getGravity());
}

void WorldImpl::SetGravity(const Vector3& gravity) {
    dynamics_.setGravity(ToBt(gravity));
    // Bullet passes a new world gravity only to bodies that are awake, so it is set again here for
    // sleeping ones, which are then woken. A body not yet in the world gets it from Rebuild.
    for (auto& b : bodies_)
        if (b->inWorld && b->rigidbody) {
            ApplyMassProperties(*b);
            b->body->activate(true);
        }
}

void WorldImpl::SetLayersCollide(int a, int b, bool collide) {
    // An unchanged setting must stop here, since a change takes all objects out of the broadphase
    // and back.
    if (layers_.Collide(a, b) == collide) return;
    layers_.Set(a, b, collide);
    layersChanged_ = true;
    Flush();
}

// Placement -----------------------------------------------------------------------------

void WorldImpl::Requeue(ColliderRecord& record, bool replace) {
    // A request to replace sticks until Resolve clears it; a later plain request cannot cancel it.
    // The queued flag keeps a record from entering the list twice.
    record.replace = record.replace || replace;
    if (record.queued) return;
    record.queued = true;
    pending_.push_back(&record);
}

// The order matters. Dead records go first, because Resolve and Rebuild dereference the component.
// Colliders are resolved before bodies are rebuilt, since placing or detaching a child marks its
// body dirty. Retired shapes go after that, when no compound points at them any more.
void WorldImpl::Flush() {
    if (stepping_) return;
    for (ColliderRecord* record : std::exchange(leftDuringStep_, {})) Discard(*record);
    for (BodyRecord* body : std::exchange(bodiesLeftDuringStep_, {})) DiscardBody(*body);
    if (std::exchange(layersChanged_, false)) {
        for (auto& c : colliders_) UpdateMasks(*c);
        for (auto& body : bodies_) UpdateMasks(*body);
        ReaddAll();
    }
    std::vector<ColliderRecord*> waiting;
    // Each round walks a list already taken out of pending_, so a record queued meanwhile falls
    // into the next round.
    while (!pending_.empty()) {
        for (ColliderRecord* record : std::exchange(pending_, {})) {
            record->queued = false;
            Resolve(*record);
            // A collider whose pose is not finite waits, out of the world, until it is.
            if (record->placement == ColliderRecord::Placement::Pending) waiting.push_back(record);
        }
    }
    for (BodyRecord* body : std::exchange(dirtyBodies_, {})) Rebuild(*body);
    retired_.clear();
    // Queued again only after the loop: doing it inside would refill pending_ each round and the
    // loop would not end.
    for (ColliderRecord* record : waiting) Requeue(*record, false);
}

// Compares where the collider belongs with where it stands, and detaches and places it anew only
// if something differs. Placement, body and owner are compared separately, because a collider can
// move from one body to another and remain a Child.
void WorldImpl::Resolve(ColliderRecord& record) {
    using Placement = ColliderRecord::Placement;
    Collider& collider = *record.collider;
    Rigidbody* owner = OwnerOf(collider);
    BodyRecord* body = owner ? owner->record_ : nullptr;
    // A trigger under a body gets its own object because Bullet sets contact response per object,
    // not per child shape; inside the compound it would act as solid.
    Placement want = !owner                 ? Placement::Static
                     : !body                ? Placement::Parked
                     : collider.isTrigger() ? Placement::Attached
                                            : Placement::Child;
    // A mesh stays concave only where it is solid and does not move dynamically. For example, a
    // mesh child of a kinematic body is built concave, and when the body turns dynamic
    // builtConcave no longer matches, which forces a new shape.
    const bool concave = (want == Placement::Static && !collider.isTrigger()) ||
                         (want == Placement::Child && !body->dynamic());
    const bool meshChanges = collider.shape().kind == ColliderShape::Kind::Mesh && record.shape &&
                             record.builtConcave != concave;
    if (want == record.placement && body == record.body && owner == record.owner &&
        !record.replace && !record.shapeDirty && !meshChanges) {
        record.RememberChain(owner ? &owner->transform() : nullptr);
        return;
    }
    // Leaves the record Pending. The return for a pose that is not finite relies on this, as Flush
    // retries the records it finds in that state.
    Detach(record);
    record.replace = false;
    record.owner = owner;
    record.RememberChain(owner ? &owner->transform() : nullptr);
    if (want == Placement::Parked) {
        record.placement = Placement::Parked;
        return;
    }
    ColliderRecord::Pose pose = ColliderRecord::PoseOf(collider.transform());
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation) || !IsFinite(pose.scale)) {
        if (!record.badPoseReported)
            Log::Error(TypeName(collider) + " on '" + collider.gameObject().name() +
                       "': its object's position, rotation or scale is not finite; it stays "
                       "out of the physics world until they are");
        // Keeps the error to one message while the pose stays bad; a finite pose resets it.
        record.badPoseReported = true;
        return;
    }
    record.badPoseReported = false;
    record.pose = pose;
    record.trigger = collider.isTrigger();
    record.layer = LayerOf(record);
    UpdateMasks(record);
    if (record.shapeDirty || meshChanges || !record.shape) {
        // If the shape sat in a body's compound, the Detach above marked that body dirty, so Flush
        // rebuilds the compound before it clears retired_.
        if (record.shape) retired_.push_back(std::move(record.shape));
        record.shape = std::make_unique<ShapeHolder>(collider.shape(), pose.scale, concave);
        // ChildShapesCollide reads this back as a ColliderRecord, unlike the user pointer of a
        // collision object, which holds an ObjectInfo.
        record.shape->shape()->setUserPointer(&record);
        record.builtConcave = concave;
        record.shapeDirty = false;
        const ColliderShape& s = collider.shape();
        if (s.kind == ColliderShape::Kind::Mesh && !s.convex && !concave && !record.hullReported) {
            Log::Warning("MeshCollider on '" + collider.gameObject().name() +
                         "': a concave mesh on a dynamic body or as a trigger acts as its "
                         "convex hull");
            record.hullReported = true;
        }
    }
    record.placement = want;
    record.body = body;
    Attach(record);
}

void WorldImpl::Attach(ColliderRecord& record) {
    using Placement = ColliderRecord::Placement;
    if (record.placement == Placement::Child) {
        record.placeOnBody = record.PlaceOnBodyNow();
        record.body->children.push_back(&record);
        // A child has no Bullet object of its own; Rebuild puts its shape into the body's
        // compound.
        MarkDirty(*record.body);
        return;
    }
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape->shape());
    // The cast comes before the conversion to a void pointer, so the stored address is that of the
    // ObjectInfo part, the type under which the pointer is read back.
    object.setUserPointer(static_cast<ObjectInfo*>(&record));
    const int response = record.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (record.placement == Placement::Static) {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | response);
        object.setWorldTransform(record.WorldTransform());
        // Asleep: Bullet leaves its bounds alone until this world moves it.
        object.forceActivationState(ISLAND_SLEEPING);
    } else {
        // Kinematic because the owner's motion places it: its pose is the owner's object pose
        // times the offset in local. It must not fall asleep, or Bullet would stop refreshing its
        // bounds.
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | response);
        object.forceActivationState(DISABLE_DEACTIVATION);
        record.placeOnBody = record.PlaceOnBodyNow();
        record.local = RelativeToOwner(record);
        record.body->attached.push_back(&record);
        object.setWorldTransform(record.body->ObjectPose() * record.local);
    }
    dynamics_.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    // Sleeping bodies do not react to a new static object by themselves, for example a wall placed
    // where they lie.
    if (record.placement == Placement::Static) WakeAround(object);
}

void WorldImpl::Detach(ColliderRecord& record) {
    using Placement = ColliderRecord::Placement;
    switch (record.placement) {
        case Placement::Static:
            dynamics_.removeCollisionObject(record.object.get());
            // A body that slept on this object must wake to fall. The call comes before the reset
            // because WakeAround reads the object's shape and pose.
            WakeAround(*record.object);
            record.object.reset();
            break;
        case Placement::Attached:
            dynamics_.removeCollisionObject(record.object.get());
            std::erase(record.body->attached, &record);
            record.object.reset();
            break;
        case Placement::Child:
            std::erase(record.body->children, &record);
            MarkDirty(*record.body);
            break;
        case Placement::Pending:
        case Placement::Parked:
            break;
    }
    record.placement = Placement::Pending;
    record.body = nullptr;
}

// The shape outlives its record in retired_, as a compound may hold it until the next Rebuild.
// EraseSlot destroys the record, so nothing may use it after this call.
void WorldImpl::Discard(ColliderRecord& record) {
    Detach(record);
    if (record.shape) retired_.push_back(std::move(record.shape));
    EraseSlot(colliders_, record);
}

// Detaches the colliders and queues those that still have a component, so that Resolve finds them
// a new place. The loops walk copies because Detach erases from the lists themselves.
void WorldImpl::DiscardBody(BodyRecord& body) {
    for (ColliderRecord* c : std::vector(body.children)) {
        Detach(*c);
        if (c->collider) Requeue(*c, false);
    }
    for (ColliderRecord* c : std::vector(body.attached)) {
        Detach(*c);
        if (c->collider) Requeue(*c, false);
    }
    if (body.inWorld) {
        dynamics_.removeRigidBody(body.body.get());
        WakeAround(*body.body);
    }
    // Detaching a child marks this body dirty, so it must be taken off the list after the loops
    // and before it is freed; otherwise Flush would rebuild a dead body.
    std::erase(dirtyBodies_, &body);
    EraseSlot(bodies_, body);
}

// The list is searched so that a body is rebuilt once per Flush however many colliders changed.
// The flag tells BodyChanged that a rebuild is waiting.
void WorldImpl::MarkDirty(BodyRecord& body) {
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), &body) == dirtyBodies_.end())
        dirtyBodies_.push_back(&body);
    body.dirty = true;
}

btTransform WorldImpl::RelativeToOwner(const ColliderRecord& record) const {
    // Where the collider sits on its owner now. The pose kept from when the collider was
    // last placed may be older than the owner's: a body rebuilt far from there (switched to
    // kinematic and back after riding on) would carry the collider at the old offset.
    const Transform& owner = record.owner->transform();
    const Transform& own = record.collider->transform();
    // With the owner at x = 10 and the collider at x = 12, both unrotated and the shape offset
    // zero, the result is x = 2. Scale takes no part here, as it was given to the ShapeHolder.
    return ToBt(owner.position(), owner.rotation()).inverse() *
           ToBt(own.position(), own.rotation()) * record.shape->offset();
}

// Takes the body out of Bullet, recomputes what follows from its colliders and puts it back. Each
// child must already have a shape. Children, locals, masses and the compound's child shapes share
// one order, and ForEachShape relies on it to match a shape with its record.
void WorldImpl::Rebuild(BodyRecord& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& b = *body.body;
    // A body already simulated keeps its simulated pose; a new one starts at its object.
    if (!body.simulated) TakePoseFromObject(body);
    // Read before comOffset is replaced below, so the object stays where it is while its centre of
    // mass moves.
    const btTransform objectPose = body.inWorld ? body.ObjectPose() : body.current;
    if (body.inWorld) dynamics_.removeRigidBody(&b);
    body.inWorld = false;
    body.isDynamic = !rigidbody.isKinematic();

    std::vector<btTransform> locals;
    std::vector<btScalar> masses;
    btScalar volume = 0;
    body.concaveChild = false;
    for (ColliderRecord* c : body.children) {
        locals.push_back(RelativeToOwner(*c));
        masses.push_back(c->shape->volume());
        volume += c->shape->volume();
        body.concaveChild = body.concaveChild || c->shape->concave();
    }
    // A body of one convex collider is that shape itself, centred on it: Bullet's swept
    // collision only works on convex bodies. Anything else is a compound at the principal
    // axes of the whole.
    const bool single = locals.size() == 1 && !body.concaveChild && !rigidbody.centerOfMass_;
    // For a single shape the centre of mass frame is the shape's own frame, which is why the shape
    // later needs no child transform.
    btTransform principal = single ? locals[0] : btTransform::getIdentity();
    // The value for unit mass, 2/5 · 0.5² = 0.1. It stands for kinematic bodies and for bodies
    // without colliders, which the branches below leave alone.
    btVector3 inertia(kBareInertia, kBareInertia, kBareInertia);
    if (single && body.isDynamic) {
        body.children[0]->shape->shape()->calculateLocalInertia(1, inertia);
    } else if (body.isDynamic && !locals.empty()) {
        btCompoundShape measure(false, int(locals.size()));
        for (std::size_t i = 0; i < locals.size(); ++i)
            measure.addChildShape(locals[i], body.children[i]->shape->shape());
        // Uniform density: each collider's share of a unit mass is its share of the volume.
        for (btScalar& m : masses) m = volume > 0 ? m / volume : btScalar(1) / masses.size();
        // Volumes 3 and 1 give masses 0.75 and 0.25; if all volumes are zero the shares are equal.
        // The call returns the centre of mass with the principal axes, and the inertia about them
        // for a total mass of 1.
        measure.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    }
    // Bullet treats a zero inertia component as infinite, and the body would not turn about that
    // axis.
    inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
    body.comOffset = principal;
    // Only the origin is replaced: the axes and the inertia remain those worked out from the
    // colliders.
    if (rigidbody.centerOfMass_) body.comOffset.setOrigin(ToBt(*rigidbody.centerOfMass_));
    body.unitInertia = inertia;

    // Made even for a single shape, because the thickness below and ForEachShape read the
    // compound.
    auto compound = std::make_unique<btCompoundShape>(true, int(locals.size()));
    const btTransform toBody = body.comOffset.inverse();
    for (std::size_t i = 0; i < locals.size(); ++i)
        compound->addChildShape(single ? btTransform::getIdentity() : toBody * locals[i],
                                body.children[i]->shape->shape());
    b.setCollisionShape(single ? body.children[0]->shape->shape()
                               : static_cast<btCollisionShape*>(compound.get()));
    // The old compound is freed here, after setCollisionShape has pointed the body at the new
    // shape.
    body.compound = std::move(compound);
    ApplyMassProperties(body);
    b.setCenterOfMassTransform(objectPose * body.comOffset);

    // Continuous collision: a body that moves more than about its own thickness in one
    // step is swept as a sphere that fits inside it, so it cannot tunnel through a wall.
    btScalar thickness = 0;
    if (!locals.empty()) {
        btVector3 lo, hi;
        body.compound->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = hi - lo;
        thickness = extent[extent.minAxis()];
    }
    // Bounds of 1 x 1 x 0.2 give a threshold of 0.1 and a sphere radius of 0.09. Without colliders
    // the threshold is 0, which turns the sweep off.
    b.setCcdMotionThreshold(thickness * 0.5f);
    b.setCcdSweptSphereRadius(thickness * 0.45f);

    // The masks must be ready before the body is added, because adding it makes the broadphase ask
    // PairAllowed about its neighbours.
    UpdateMasks(body);
    dynamics_.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body.inWorld = true;
    body.simulated = true;
    body.dirty = false;
    // Attached triggers follow the object pose, so they are placed once the body has its new
    // transform and offset.
    body.PlaceAttached();
    for (ColliderRecord* c : body.attached) dynamics_.updateSingleAabb(c->object.get());
    b.activate(true);
}

// Applies the component's settings without touching shape or pose. Rebuild calls it after
// unitInertia is known and before the body is added, since Bullet reads the collision flags when
// it sorts a new body into its lists.
void WorldImpl::ApplyMassProperties(BodyRecord& body) {
    const Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *body.body;
    body.isDynamic = !rb.isKinematic();
    int flags = b.getCollisionFlags();
    if (rb.isKinematic()) {
        b.setMassProps(0, btVector3(0, 0, 0));
        // Writes back the flags read before setMassProps, so a static flag which that call adds
        // for zero mass is not carried over.
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A tensor set by the user is taken as it is, whereas the computed one is scaled: 0.1 per
        // unit mass becomes 2 for a mass of 20.
        btVector3 inertia =
            rb.inertiaTensor_ ? ToBt(*rb.inertiaTensor_) : body.unitInertia * rb.mass();
        b.setMassProps(rb.mass(), inertia);
        int state = rb.sleepingAllowed() ? ACTIVE_TAG : DISABLE_DEACTIVATION;
        if (b.getActivationState() != state) b.forceActivationState(state);
    }
    // Drag is applied by hand each step (exactly 1/(1 + drag·h)); Bullet's damping stays off.
    b.setDamping(0, 0);
    // Comes after setMassProps because setGravity turns the acceleration into a force with the
    // current mass. The flag keeps Bullet from giving world gravity back when the body is added or
    // the world's gravity changes.
    if (rb.useGravity()) {
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(dynamics_.getGravity());
    } else {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    // Bullet multiplies motion along or about an axis by its factor, so 0 freezes the axis and 1
    // leaves it free.
    auto axis = [&](RigidbodyConstraints flag) {
        return HasAny(rb.constraints(), flag) ? 0.0f : 1.0f;
    };
    using C = RigidbodyConstraints;
    b.setLinearFactor(
        {axis(C::FreezePositionX), axis(C::FreezePositionY), axis(C::FreezePositionZ)});
    b.setAngularFactor(
        {axis(C::FreezeRotationX), axis(C::FreezeRotationY), axis(C::FreezeRotationZ)});
    b.setSleepingThresholds(kSleepLinear, kSleepAngular);
    // setMassProps sets only the local inertia; this derives the world one from the body's present
    // rotation.
    b.updateInertiaTensor();
}

// Filtering -----------------------------------------------------------------------------

int WorldImpl::LayerOf(ColliderRecord& record) {
    // rawLayer keeps the number as given, even when it is not valid: layer 40 is stored as 40
    // while the collider acts as layer 0. The error is logged once until a valid layer is seen.
    int layer = record.collider->gameObject().layer();
    record.rawLayer = layer;
    if (LayerMatrix::Valid(layer)) {
        record.badLayerReported = false;
        return layer;
    }
    if (!record.badLayerReported)
        Log::Error(TypeName(*record.collider) + " on '" + record.collider->gameObject().name() +
                   "': layer " + std::to_string(layer) +
                   " is outside 0..31; it collides as layer 0");
    record.badLayerReported = true;
    return 0;
}

void WorldImpl::UpdateMasks(ColliderRecord& record) {
    record.layers = LayerMatrix::Bit(record.layer);
    record.collidesWith = layers_.Row(record.layer);
}

// The union lets a pair through if one child might collide, and ChildShapesCollide then decides
// for each shape. Without children both masks are 0, and PairAllowed refuses the body.
void WorldImpl::UpdateMasks(BodyRecord& body) {
    body.layers = 0;
    body.collidesWith = 0;
    for (ColliderRecord* c : body.children) {
        body.layers |= c->layers;
        body.collidesWith |= c->collidesWith;
    }
}

void WorldImpl::Readd(btCollisionObject& object) {
    // The broadphase decides on a pair when it first sees it: taking the object out and
    // back makes it ask the filter again.
    if (auto* body = btRigidBody::upcast(&object)) {
        dynamics_.removeRigidBody(body);
        dynamics_.addRigidBody(body, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
        body->activate(true);
    } else {
        dynamics_.removeCollisionObject(&object);
        dynamics_.addCollisionObject(&object, btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
    }
}

// Needs the masks updated first, because adding an object runs the filter at once. Child colliders
// have no object and are covered by their body.
void WorldImpl::ReaddAll() {
    for (auto& c : colliders_)
        if (c->object) Readd(*c->object);
    for (auto& b : bodies_)
        if (b->inWorld) Readd(*b->body);
}

// Takes the box from the object's own shape and transform, not from its broadphase entry, so it
// also works for an object just removed from the world.
void WorldImpl::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeCallback wake;
    broadphase_.aabbTest(lo, hi, wake);
}

}  // namespace engine::detail
