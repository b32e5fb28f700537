#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/ColliderRecord.h"
#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PairTest.h"
#include "engine/physics/detail/PairTracker.h"
#include "engine/physics/detail/ParticleCollisionPass.h"
#include "engine/physics/detail/ReportDelivery.h"
#include "engine/physics/detail/WorldFilter.h"

namespace engine {
class Collider;
class PhysicsWorld;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

// Everything behind PhysicsWorld: the Bullet world, the records of the colliders and
// bodies in it, and the step with its reports.
//
// Changes from components are gathered and applied by Flush, which runs before every
// step and query and never inside the simulation: so a body enabled with four colliders
// is built once, and nothing the game does from a callback changes Bullet's lists while
// Bullet walks them.
class WorldImpl {
public:
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // From the components' OnEnable, OnDisable, OnDestroy and setters.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void BodyDestroyed(Rigidbody& rigidbody);
    // Mass, inertia, gravity, constraints, sleeping.
    void BodyChanged(BodyRecord& body);
    // Kinematic flag and centre of mass: the compound is rebuilt.
    void BodyReshaped(BodyRecord& body);
    // Moves body and attached triggers to an object pose, without a sweep.
    void Teleport(BodyRecord& body, const btTransform& objectPose);
    // Takes over the body's object pose if code moved it (not during a step).
    void TakeOver(BodyRecord& body);

    static std::uint64_t SerialOf(const Collider& collider);
    static ColliderRecord* RecordOf(const Collider& collider);
    static BodyRecord* RecordOf(const Rigidbody& rigidbody);

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    const LayerMatrix& layers() const { return layers_; }
    void SetLayersCollide(int a, int b, bool collide);
    float killHeight() const { return killHeight_; }
    void SetKillHeight(float height) { killHeight_ = height; }

    void Flush();
    void SyncFromScene();
    void Step(float dt);
    void ShowSimulatedPoses();
    void ShowInterpolatedPoses(float alpha);
    bool stepping() const { return stepping_; }
    long stepCount() const { return stepCount_; }

    btDiscreteDynamicsWorld& dynamics() { return dynamics_; }
    // Calls f(record, shape) for each collider of a Bullet object with its shape where it
    // is now: the collider itself, or each child of a body's compound.
    template <class F>
    void ForEachShape(const btCollisionObject* object, F&& f) const;
    // The collider a contact or hit at a point (in the object's frame) belongs to.
    static ColliderRecord* ColliderAt(ObjectInfo& info, int index, const btVector3& localPoint);

private:
    static void PreTick(btDynamicsWorld* world, btScalar dt);
    static void PostTick(btDynamicsWorld* world, btScalar dt);
    void SweepCompound(BodyRecord& body);

    static Rigidbody* OwnerOf(const Collider& collider);
    void TakePoseFromObject(BodyRecord& body);

    // Placement.
    void Requeue(ColliderRecord& record, bool replace);
    void Resolve(ColliderRecord& record);
    void Attach(ColliderRecord& record);
    void Detach(ColliderRecord& record);
    void Discard(ColliderRecord& record);
    void DiscardBody(BodyRecord& body);
    void MarkDirty(BodyRecord& body);
    void Rebuild(BodyRecord& body);
    void ApplyMassProperties(BodyRecord& body);
    void UpdateMasks(ColliderRecord& record);
    void UpdateMasks(BodyRecord& body);
    void Readd(btCollisionObject& object);
    void ReaddAll();
    void WakeAround(const btCollisionObject& object);
    int LayerOf(ColliderRecord& record);
    btTransform RelativeToOwner(const ColliderRecord& record) const;

    // The step.
    void SyncCollider(ColliderRecord& record);
    void SyncBody(BodyRecord& body);
    void WriteTransform(BodyRecord& body, const btTransform& objectPose);
    void AfterSimulation();
    void GatherTriggers();
    void GatherCollisions();
    ReportSide SideOf(std::uint64_t serial) const;
    void ReportFalls();

    PhysicsWorld& owner_;
    // Bullet's default pools (4096 contact manifolds and algorithms) cost about 4 MB whether
    // used or not; a level has a few hundred touching pairs at most, and Bullet allocates
    // past a full pool on its own.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration configuration_{PoolSizes()};
    WorldDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    PairFilter pairFilter_;
    LayerMatrix layers_;
    float killHeight_ = -1000;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<std::uint64_t, ColliderRecord*> bySerial_;
    std::uint64_t nextSerial_ = 1;
    std::vector<ColliderRecord*> pending_;
    std::vector<BodyRecord*> dirtyBodies_;
    // Left during a step: taken out of Bullet right after it.
    std::vector<ColliderRecord*> leftDuringStep_;
    std::vector<BodyRecord*> bodiesLeftDuringStep_;
    // Shapes a compound may still point at until its body is rebuilt.
    std::vector<std::unique_ptr<ShapeHolder>> retired_;

    PairTracker triggers_;
    PairTracker collisions_;
    std::vector<PairReport> reports_;
    ParticleCollisionPass particles_;
    std::vector<Ref<Rigidbody>> fallen_;
    bool layersChanged_ = false;
    bool stepping_ = false;
    long stepCount_ = 0;
};

template <class F>
void WorldImpl::ForEachShape(const btCollisionObject* object, F&& f) const {
    ObjectInfo* info = ObjectInfo::Of(object);
    if (!info) return;
    if (info->kind == ObjectInfo::Kind::Collider) {
        auto& record = static_cast<ColliderRecord&>(*info);
        if (record.collider)
            f(record, ShapeAt{record.shape->shape(), object->getWorldTransform(), object, -1});
        return;
    }
    auto& body = static_cast<BodyRecord&>(*info);
    const btTransform& world = object->getWorldTransform();
    const int count = std::min(body.compound->getNumChildShapes(), int(body.children.size()));
    for (int i = 0; i < count; ++i) {
        ColliderRecord& record = *body.children[std::size_t(i)];
        if (record.collider)
            f(record, ShapeAt{body.compound->getChildShape(i),
                              world * body.compound->getChildTransform(i), object, i});
    }
}

}  // namespace engine::detail
