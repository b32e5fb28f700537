// The step of WorldImpl: taking over what code moved, simulating, writing poses back,
// and gathering and delivering the reports.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/QueryCallbacks.h"
#include "engine/physics/detail/WorldImpl.h"

namespace engine::detail {
namespace {

// Contact points further apart than this are Bullet's look-ahead, not a touch, unless the
// solver pushed on them (a body arriving fast is stopped just short of the surface).
// Resting contacts stay well inside it, so a body lying still never seems to leave the
// ground.
constexpr btScalar kTouchDistance = 0.01f;

// std::to_string prints six decimals, so (1, 2.5, 0) reads "(1.000000, 2.500000, 0.000000)".
std::string Describe(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

}  // namespace

// Taking over the scene --------------------------------------------------------------------

void WorldImpl::SyncFromScene() {
    // Runs on both sides of the collider pass: colliders that the pass requeues are dealt with by
    // the second Flush, before the bodies are compared with their transforms.
    Flush();
    // Walked by index with the size read again each round, so no iterator into colliders_ is held
    // while records are being requeued.
    for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    Flush();
    for (auto& body : bodies_)
        if (body->inWorld && body->rigidbody) SyncBody(*body);
}

// Finds out what changed about one collider since it was placed, from the costliest change to the
// cheapest. A changed parent chain, layer or scale requeues the record to be placed again, and the
// method returns at once, because placing it again covers the remaining checks too. Only a static
// collider that merely moved or turned is updated in place.
void WorldImpl::SyncCollider(ColliderRecord& record) {
    using Placement = ColliderRecord::Placement;
    if (!record.collider || record.placement == Placement::Pending) return;
    if (!record.ChainUnchanged()) {
        Requeue(record, true);
        return;
    }
    if (record.collider->gameObject().layer() != record.rawLayer &&
        record.placement != Placement::Parked) {
        // The layer takes effect as the collider is placed again.
        Requeue(record, true);
        return;
    }
    // A collider on a body travels with that body, so its world pose says nothing here. Only a
    // changed placement relative to the body matters, and that changes the shape.
    if (record.placement == Placement::Child || record.placement == Placement::Attached) {
        if (record.PlaceOnBodyNow() != record.placeOnBody) {
            record.shapeDirty = true;
            Requeue(record, true);
        }
        return;
    }
    if (record.placement != Placement::Static) return;
    ColliderRecord::Pose pose = ColliderRecord::PoseOf(record.collider->transform());
    if (pose == record.pose) return;
    // record.pose is left as it was, so this branch is reached again at each sync while the bad
    // pose lasts. badPoseReported keeps that to one log line until a new finite pose arrives.
    if (!IsFinite(pose.position) || !IsFinite(pose.rotation) || !IsFinite(pose.scale)) {
        if (!record.badPoseReported)
            Log::Error(TypeName(*record.collider) + " on '" + record.collider->gameObject().name() +
                       "': its object was moved to a position, rotation or scale that is not "
                       "finite; the collider stays where it was");
        record.badPoseReported = true;
        return;
    }
    record.badPoseReported = false;
    // The scale is part of the shape, so it cannot be applied by moving the object as position and
    // rotation can.
    if (pose.scale != record.pose.scale) {
        record.shapeDirty = true;
        Requeue(record, true);
        return;
    }
    btCollisionObject& object = *record.object;
    // Nothing rests on a trigger, so moving one (a coin flying to a magnet) wakes nobody;
    // its overlaps are still found by the pair tests after the step.
    const bool wakes = !record.collider->isTrigger();
    // Waking is done before and after the move: bodies asleep at the old place may have lost their
    // support, and those at the new place have a new neighbour. The second call comes after the
    // bounds were updated.
    if (wakes) WakeAround(object);
    record.pose = pose;
    object.setWorldTransform(record.WorldTransform());
    dynamics_.updateSingleAabb(&object);
    if (wakes) WakeAround(object);
}

// Lets other code pull in a moved transform ahead of the next step. Does nothing while stepping_
// is set, so no body is teleported in the middle of stepSimulation.
void WorldImpl::TakeOver(BodyRecord& body) {
    if (!stepping_ && body.rigidbody) SyncBody(body);
}

// Tells a move made by code from one made by the simulation: shown holds what the transform read
// back after the last WriteTransform, so an exact match means nobody touched it, and any
// difference is carried out as a teleport.
void WorldImpl::SyncBody(BodyRecord& body) {
    const Transform& t = body.rigidbody->transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    if (p == body.shown.position && q == body.shown.rotation) return;
    if (!IsFinite(p) || !IsFinite(q)) {
        Log::Error("Rigidbody on '" + body.rigidbody->gameObject().name() +
                   "': its object was moved to a position or rotation that is not finite; "
                   "put back where the simulation has it");
        // This also renews shown, so the refused pose is not what the next sync compares against.
        WriteTransform(body, body.current);
        return;
    }
    Teleport(body, ToBt(p, q));
}

// Takes the pose of the game object, as ObjectPose gives it, and not Bullet's world transform,
// which belongs to the centre of mass. Every write to a body's transform here goes through this
// method, because shown has to change along with it.
void WorldImpl::WriteTransform(BodyRecord& body, const btTransform& objectPose) {
    Transform& t = body.rigidbody->transform();
    t.SetPositionAndRotation(ToEngine(objectPose.getOrigin()), ToEngine(objectPose.getRotation()));
    // What it reads back, not what was written: a parent's transform rounds it a little,
    // and the next sync must not take that for a move.
    body.shown = {t.position(), t.rotation()};
}

// The step ------------------------------------------------------------------------------

void WorldImpl::Step(float dt) {
    // stepping_ is set only around stepSimulation, so this refuses calls from callbacks that run
    // inside it, such as onPreStep.
    if (stepping_) {
        Log::Error("PhysicsWorld.Step: called from inside a step; ignored");
        return;
    }
    // The finite test is needed beside the comparison, since NaN <= 0 is false.
    if (!std::isfinite(dt) || dt <= 0) {
        Log::Error("PhysicsWorld.Step: the step must be a positive number of seconds, not " +
                   std::to_string(dt));
        return;
    }
    SyncFromScene();
    for (auto& body : bodies_) {
        if (!body->inWorld || !body->rigidbody) continue;
        // previous and current are the two ends that ShowInterpolatedPoses blends between. For a
        // body that does not move in this step they become equal, and it is shown standing still.
        body->previous = body->current;
        // A kinematic body goes to its target before the simulation runs, so contacts are solved
        // against its new place. AfterSimulation then clears the target.
        if (body->kinematicTarget && !body->dynamic())
            body->SetObjectPose(*body->kinematicTarget, false);
    }
    stepping_ = true;
    // With zero substeps allowed, Bullet does not save up time for fixed steps but runs one tick
    // of the given length: a dt of 0.02 is one tick of 0.02 s. PreTick and PostTick therefore run
    // once per step.
    dynamics_.stepSimulation(dt, 0, dt);
    stepping_ = false;
    Flush();
    AfterSimulation();
    // Bounds at the poses the step ended with, so that trigger overlaps are this step's.
    dynamics_.updateAabbs();
    // GatherTriggers reads the pair cache that this call brings up to date, so it has to come
    // first.
    dynamics_.computeOverlappingPairs();
    GatherTriggers();
    GatherCollisions();
    ++stepCount_;
    // Particles meet the world as the step left it, before any callback can change it.
    particles_.Cast(*this);
    // Outside the simulation from here: callbacks may change anything.
    std::vector<PairReport> reports = std::exchange(reports_, {});
    // The reports were moved into a local list, so whatever the callbacks cause to be added to
    // reports_ cannot disturb the list being delivered.
    Deliver(reports);
    particles_.Deliver();
    ReportFalls();
    owner_.onPostStep.Invoke(dt);
}

// Called by Bullet at the start of the tick. It records the velocity and origin that SideOf and
// SweepCompound need later, when the solver has already changed them, and then applies drag.
// onPreStep comes last, so a velocity set in that callback is neither damped in this tick nor part
// of velocityBeforeStep.
void WorldImpl::PreTick(btDynamicsWorld* world, btScalar dt) {
    auto& self = *static_cast<WorldImpl*>(world->getWorldUserInfo());
    for (auto& body : self.bodies_) {
        if (!body->inWorld || !body->rigidbody) continue;
        btRigidBody& b = *body->body;
        body->velocityBeforeStep = b.getLinearVelocity();
        body->originBeforeStep = b.getWorldTransform().getOrigin();
        if (!body->dynamic() || !b.isActive()) continue;
        const Rigidbody& rb = *body->rigidbody;
        // Dividing slows a body without ever turning it round, however large the drag: drag 2 at
        // dt 0.02 takes 10 m/s to 10 / 1.04, about 9.62. Multiplying by 1 - drag * dt would
        // reverse the motion once drag * dt passed 1.
        if (rb.drag() > 0) b.setLinearVelocity(b.getLinearVelocity() / (1 + rb.drag() * dt));
        if (rb.angularDrag() > 0)
            b.setAngularVelocity(b.getAngularVelocity() / (1 + rb.angularDrag() * dt));
    }
    self.owner_.onPreStep.Invoke(dt);
}

// Runs while still inside stepSimulation, so a pose cut short by SweepCompound is the one
// AfterSimulation reads and writes to the transform.
void WorldImpl::PostTick(btDynamicsWorld* world, btScalar) {
    auto& self = *static_cast<WorldImpl*>(world->getWorldUserInfo());
    for (auto& body : self.bodies_)
        if (body->inWorld && body->rigidbody && body->dynamic() &&
            !body->body->getCollisionShape()->isConvex())
            self.SweepCompound(*body);
}

void WorldImpl::SweepCompound(BodyRecord& body) {
    // Bullet sweeps convex bodies itself; a compound gets the same treatment here, after
    // the fact: a move longer than its threshold is cut where a sphere inside it would
    // have hit something solid, and the speed into that surface is taken away, as the
    // contact would have done had the step seen it.
    btRigidBody& b = *body.body;
    // The origin PreTick recorded; together with the present origin it gives the whole path of
    // this tick.
    const btVector3 from = body.originBeforeStep;
    const btVector3 to = b.getWorldTransform().getOrigin();
    const btScalar threshold = b.getCcdMotionThreshold();
    // A threshold of zero is Bullet's way of saying that continuous detection is off for the body.
    // The lengths are compared squared, which saves a square root.
    if (threshold <= 0 || !b.isActive() || (to - from).length2() <= threshold * threshold) return;
    QueryFilter filter{body.collidesWith, QueryTriggerInteraction::Ignore, body.rigidbody};
    QueryScope scope(filter);
    SweepCollector sweep(scope);
    btSphereShape sphere(b.getCcdSweptSphereRadius());
    // Both ends use the same basis, since the rotation of a sphere makes no difference and only
    // the path of its centre counts.
    btTransform start(b.getWorldTransform().getBasis(), from);
    btTransform end(b.getWorldTransform().getBasis(), to);
    dynamics_.convexSweepTest(&sphere, start, end, sweep);
    if (sweep.hits.empty()) return;
    btTransform clamped = b.getWorldTransform();
    // The fraction runs from 0 at the start to 1 at the end of the path: moving from x = 0 to x =
    // 10 with a hit at 0.4 puts the body at x = 4.
    clamped.setOrigin(from.lerp(to, sweep.hits.front().fraction));
    b.setWorldTransform(clamped);
    // Bullet keeps a second pose for interpolation and feeds motion states from it, so both must
    // hold the shortened move.
    b.setInterpolationWorldTransform(clamped);
    const btVector3& normal = sweep.hits.front().normal;
    // Negative means moving against the normal, into the surface. Only that part is removed:
    // velocity (30, -4, 0) on normal (0, 1, 0) gives -4 and leaves (30, 0, 0), so the body slides
    // on. A body already moving away keeps its velocity.
    const btScalar into = b.getLinearVelocity().dot(normal);
    if (into < 0) b.setLinearVelocity(b.getLinearVelocity() - normal * into);
}

// Carries the results of the tick into the records and the transforms. Kinematic bodies take over
// their target, sleeping ones are skipped, ones with broken numbers are put back, and the rest
// have their pose read from Bullet. Falls are only noted here; ReportFalls tells about them once
// the callbacks may run.
void WorldImpl::AfterSimulation() {
    for (auto& record : bodies_) {
        BodyRecord& body = *record;
        if (!body.inWorld || !body.rigidbody) continue;
        btRigidBody& b = *body.body;
        if (!body.dynamic()) {
            if (body.kinematicTarget) {
                body.current = *body.kinematicTarget;
                // A target is good for one step; without a new one the body stays where it is.
                body.kinematicTarget.reset();
                WriteTransform(body, body.current);
            }
            continue;
        }
        // A sleeping body keeps its current pose and its transform is not written, which also
        // saves the work for resting scenery.
        if (!b.isActive()) continue;
        if (!IsFinite(b.getWorldTransform()) || !IsFinite(b.getLinearVelocity()) ||
            !IsFinite(b.getAngularVelocity())) {
            Log::Error("Rigidbody on '" + body.rigidbody->gameObject().name() +
                       "': the simulation gave it a pose or velocity that is not finite; put "
                       "back at its last pose, at rest");
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            b.clearForces();
            // current is not overwritten until the check above has passed, so it still holds the
            // finite pose from before this step.
            Teleport(body, body.current);
            WriteTransform(body, body.current);
            continue;
        }
        // Bullet freezes axes through factors on the impulses; a direct velocity or a
        // coupled inertia can still leak into a frozen axis, so trim it here as well.
        b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
        // The factors work per axis: a linear factor of (1, 1, 0) turns (3, -2, 0.01) into (3, -2,
        // 0).
        b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
        body.current = body.ObjectPose();
        WriteTransform(body, body.current);
        // Attached colliders have to follow before Step refreshes the bounds, or their overlaps
        // would be judged at the old place.
        body.PlaceAttached();
        const bool below = b.getWorldTransform().getOrigin().y() < killHeight_;
        // Only the crossing counts. With a kill height of -50, heights of -49, -51 and -60 in
        // successive steps give one entry, at -51; the body must come back above the height before
        // it can be noted again.
        if (below && !body.belowKillHeight) fallen_.emplace_back(body.rigidbody);
        body.belowKillHeight = below;
    }
}

// Maps one side of a contact to its collider. An object that is a collider by itself is the
// answer; for a body, the child index and the local point pick out the part that was hit. The
// result may be null, which GatherCollisions checks.
ColliderRecord* WorldImpl::ColliderAt(ObjectInfo& info, int index, const btVector3& localPoint) {
    if (info.kind == ObjectInfo::Kind::Collider) return &static_cast<ColliderRecord&>(info);
    return static_cast<BodyRecord&>(info).ChildAt(index, localPoint);
}

// The velocity is the one from before the tick, because the solver has already changed the present
// one by the time reports are made. A collider without a body counts as standing still. The lookup
// throws for an unknown serial, which is why the trackers are given a test for live serials.
ReportSide WorldImpl::SideOf(std::uint64_t serial) const {
    ColliderRecord& record = *bySerial_.at(serial);
    Vector3 velocity = record.body ? ToEngine(record.body->velocityBeforeStep) : Vector3(0);
    return {Ref<Collider>(record.collider), serial, velocity};
}

// The broadphase only says that two bounding boxes meet, so each pair of shapes inside them gets
// an exact test. Pairs that pass are marked in triggers_, and Finish turns the marks into enter,
// stay and exit reports.
void WorldImpl::GatherTriggers() {
    btBroadphasePairArray& pairs = broadphase_.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        ObjectInfo* ia = ObjectInfo::Of(a);
        ObjectInfo* ib = ObjectInfo::Of(b);
        // Pairs with no trigger on either side are left to GatherCollisions, which reads them from
        // the contact manifolds.
        if (!ia || !ib || (!ia->trigger && !ib->trigger)) continue;
        ForEachShape(a, [&](ColliderRecord& ra, const ShapeAt& sa) {
            ForEachShape(b, [&](ColliderRecord& rb, const ShapeAt& sb) {
                // The colliders of one body may differ in layer, so the layers are tested for each
                // pair of shapes and not just for the objects as a whole.
                if ((ra.collidesWith & rb.layers) == 0) return;
                if (Overlaps(dynamics_, sa, sb))
                    triggers_.Touch(PairTracker::KeyOf(ra.serial, rb.serial));
            });
        });
    }
    auto live = [this](std::uint64_t serial) { return bySerial_.count(serial) > 0; };
    triggers_.Finish(live, [this](const PairTracker::Key& key, PairTracker::Change change,
                                  const std::vector<RawContact>&) {
        using Kind = PairReport::Kind;
        Kind kind = change == PairTracker::Change::Enter  ? Kind::TriggerEnter
                    : change == PairTracker::Change::Stay ? Kind::TriggerStay
                                                          : Kind::TriggerExit;
        reports_.push_back({kind, SideOf(key.low), SideOf(key.high), {}});
    });
}

// Collects touching points by pair of colliders from Bullet's manifolds. A manifold joins two
// whole objects, so its points are sorted one by one: two points of the same manifold may belong
// to different colliders of a body.
void WorldImpl::GatherCollisions() {
    btDispatcher& dispatcher = *dynamics_.getDispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        ObjectInfo* i0 = ObjectInfo::Of(m.getBody0());
        ObjectInfo* i1 = ObjectInfo::Of(m.getBody1());
        if (!i0 || !i1) continue;
        for (int j = 0; j < m.getNumContacts(); ++j) {
            btManifoldPoint& p = m.getContactPoint(j);
            // A point 0.03 apart without impulse is skipped, while the same point with an impulse
            // of 2 counts, as does one at -0.001, which is a slight overlap.
            if (p.getDistance() > kTouchDistance && p.getAppliedImpulse() <= 0) continue;
            ColliderRecord* c0 = ColliderAt(*i0, p.m_index0, p.m_localPointA);
            ColliderRecord* c1 = ColliderAt(*i1, p.m_index1, p.m_localPointB);
            if (!c0 || !c1 || !c0->collider || !c1->collider) continue;
            // Bullet's normal points from body 1 towards body 0.
            const btVector3 normal =
                c0->serial < c1->serial ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            // The key is the same whichever way round Bullet holds the pair, so the normal is
            // turned to match and points towards the lower serial. With serials 3 and 7 as bodies
            // 0 and 1 it is kept; with 7 and 3 it is negated, and points towards 3 both times.
            collisions_.Touch(PairTracker::KeyOf(c0->serial, c1->serial))
                .push_back({ToEngine((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f),
                            ToEngine(normal), p.getDistance(), p.getAppliedImpulse()});
        }
    }
    auto live = [this](std::uint64_t serial) { return bySerial_.count(serial) > 0; };
    collisions_.Finish(live, [this](const PairTracker::Key& key, PairTracker::Change change,
                                    const std::vector<RawContact>& contacts) {
        using Kind = PairReport::Kind;
        // Lasting contacts are tracked so that their end can be noticed, but unlike triggers they
        // are not reported at each step.
        if (change == PairTracker::Change::Stay) return;
        Kind kind =
            change == PairTracker::Change::Enter ? Kind::CollisionEnter : Kind::CollisionExit;
        reports_.push_back({kind, SideOf(key.low), SideOf(key.high), contacts});
    });
}

// fallen_ is emptied before the loop, so a callback that leads to new entries does not change the
// list being walked.
void WorldImpl::ReportFalls() {
    for (Ref<Rigidbody>& ref : std::exchange(fallen_, {})) {
        Rigidbody* rb = ref.TryGet();
        // An earlier callback may have destroyed this body or taken it out of the world, so each
        // one is looked up again just before use.
        if (!rb || !rb->record_) continue;
        Log::Warning("Rigidbody on '" + rb->gameObject().name() + "' fell below the kill height " +
                     std::to_string(killHeight_) + " at " + Describe(rb->worldCenterOfMass()));
        owner_.onBelowKillHeight.Invoke(*rb);
    }
}

// Interpolation -------------------------------------------------------------------------

void WorldImpl::ShowSimulatedPoses() {
    // Undoes ShowInterpolatedPoses, putting the simulated pose back into each transform that shows
    // a blended one.
    for (auto& body : bodies_) {
        if (!body->showingInterpolated || !body->rigidbody) continue;
        // Cleared even when the body is then skipped, because a transform moved by code no longer
        // shows an interpolated pose.
        body->showingInterpolated = false;
        const Transform& t = body->rigidbody->transform();
        // Code that moved the object since wins: the next sync teleports the body there.
        if (t.position() != body->shown.position || t.rotation() != body->shown.rotation) continue;
        WriteTransform(*body, body->current);
    }
}

// Draws bodies between the last two steps: alpha 0 is the previous pose and 1 the current one, so
// with x going from 2 to 4 an alpha of 0.25 shows 2.5. The simulation itself is not touched.
void WorldImpl::ShowInterpolatedPoses(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (auto& body : bodies_) {
        if (!body->inWorld || !body->rigidbody ||
            body->rigidbody->interpolation() != RigidbodyInterpolation::Interpolate)
            continue;
        const Transform& t = body->rigidbody->transform();
        if (t.position() != body->shown.position || t.rotation() != body->shown.rotation) continue;
        btTransform pose;
        pose.setOrigin(body->previous.getOrigin().lerp(body->current.getOrigin(), alpha));
        pose.setRotation(body->previous.getRotation().slerp(body->current.getRotation(), alpha));
        // WriteTransform also sets shown to the blended pose. Without that, SyncBody would take
        // the blend for a move by code and teleport the body to it.
        WriteTransform(*body, pose);
        body->showingInterpolated = true;
    }
}

}  // namespace engine::detail
