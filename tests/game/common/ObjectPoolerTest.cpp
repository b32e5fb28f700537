/*
 * Checks how ObjectPooler fills its pools, hands objects out, takes them back, grows and reports
 * problems. The fixture registers three templates, MakePooler builds a configured pooler from
 * them, and Get requests an object at a fixed place. A pooled object moves between two lists kept
 * per tag: poolDictionary holds those waiting and activeObjects those handed out. Objects that
 * implement IPooledObject are told of a hand-out and can return themselves on a reset; plain ones
 * have to be returned by the caller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/common/GenericObject.h"
#include "game/common/ObjectPooler.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;
using engine::Vector3;
using MyPooler::GenericObject;
using MyPooler::ObjectPooler;

namespace {

// Counts its hand-outs; sends itself back only when told to.
class Crate : public engine::Component, public MyPooler::IPooledObject {
public:
    void OnRequestedFromPool() override { ++requests; }
    // Returns through whichever pooler Instance() currently yields, under the crate's own tag. The
    // tag must match the pool's, because a return under an unknown tag leaves the object active.
    void DiscardToPool() override { ObjectPooler::Instance().ReturnToPool(tag, gameObject()); }
    int requests = 0;
    std::string tag;
};

class Pooling : public GameTest {
protected:
    Pooling() {
        engine::Templates::Register("Crate", [](engine::Transform* parent) -> GameObject& {
            GameObject& o = GameObject::Create("Crate", parent);
            o.AddComponent<Crate>().tag = "Crate";
            return o;
        });
        // Has no IPooledObject component, so a reset cannot bring such an object back.
        engine::Templates::Register("Plain", [](engine::Transform* parent) -> GameObject& {
            return GameObject::Create("Plain", parent);
        });
        engine::Templates::Register("Timed", [](engine::Transform* parent) -> GameObject& {
            GameObject& o = GameObject::Create("Timed", parent);
            // GenericObject returns itself when its time is up, so it has to know the tag of its
            // pool.
            o.AddComponent<GenericObject>().poolTag = "Timed";
            return o;
        });
    }

    // A pooler configured before its object wakes, as a scene builds it.
    ObjectPooler& MakePooler(std::vector<ObjectPooler::Pool> pools) {
        // Each Pool entry gives, in order, the tag, the template name, the number of objects made
        // at the start, whether the pool may grow, and the growth limit. A limit of 0 does not
        // stop growth. For example, {"Crate", "Crate", 0, true, 1} starts empty and may grow while
        // fewer than one object has been added.
        GameObject& object = GameObject::Create("ObjectPooler");
        object.SetActive(false);
        auto& pooler = object.AddComponent<ObjectPooler>();
        // Turns on the log messages that many of these tests look for.
        pooler.isDebug = true;
        pooler.pools = std::move(pools);
        // Waking the pooler fills the pools at once, so callers can inspect them without running a
        // frame.
        object.SetActive(true);
        return pooler;
    }

    GameObject* Get(ObjectPooler& pooler, const std::string& tag) {
        return pooler.GetFromPool(tag, Vector3(1, 2, 3), engine::Math::Identity());
    }
};

}  // namespace

TEST_F(Pooling, CreationFillsEveryPoolUnderItsHolder) {
    ObjectPooler& pooler =
        MakePooler({{"Crate", "Crate", 3, true, 0}, {"Plain", "Plain", 1, true, 0}});
    EXPECT_EQ(ObjectPooler::_instance, &pooler);
    ASSERT_EQ(pooler.poolDictionary["Crate"].size(), 3u);
    EXPECT_EQ(pooler.poolDictionary["Plain"].size(), 1u);
    engine::Transform* holder = pooler.parents["Crate"].TryGet();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject().name(), "Crate_Pool");
    EXPECT_EQ(holder->parent(), &pooler.transform());
    for (const auto& o : pooler.poolDictionary["Crate"]) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform().parent(), holder);
    }
    EXPECT_TRUE(pooler.activeObjects["Crate"].empty());
}

TEST_F(Pooling, HandingOutActivatesPlacesAndTells) {
    ObjectPooler& pooler = MakePooler({{"Crate", "Crate", 1, true, 0}});
    GameObject* crate =
        pooler.GetFromPool("Crate", Vector3(4, 5, 6), engine::Math::Euler(0, 90, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_FLOAT_EQ(crate->transform().position().z, 6);
    EXPECT_NEAR(crate->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(crate->GetComponent<Crate>()->requests, 1);
    EXPECT_EQ(pooler.activeObjects["Crate"].size(), 1u);
    // The handed-out crate is subscribed to the reset event while it is in use. Returning it below
    // must drop that listener, or a later reset would reach an object already waiting in its pool.
    EXPECT_EQ(pooler.onResetPools.listenerCount(), 1u);

    pooler.ReturnToPool("Crate", *crate);
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_TRUE(pooler.activeObjects["Crate"].empty());
    EXPECT_EQ(pooler.poolDictionary["Crate"].size(), 1u);
    EXPECT_EQ(pooler.onResetPools.listenerCount(), 0u);
}

TEST_F(Pooling, AnExhaustedFixedPoolReturnsNone) {
    ObjectPooler& pooler = MakePooler({{"Plain", "Plain", 2, false, 0}});
    EXPECT_NE(Get(pooler, "Plain"), nullptr);
    EXPECT_NE(Get(pooler, "Plain"), nullptr);
    // Both objects are out and the pool may not grow, so the third request gets null, which
    // callers must be ready for.
    EXPECT_EQ(Get(pooler, "Plain"), nullptr);
    EXPECT_TRUE(Logged("You have no object left on your pool: Plain."));

    EXPECT_EQ(Get(pooler, "Nope"), nullptr);
    EXPECT_TRUE(Logged("Pool tag not found!"));
}

TEST_F(Pooling, GrowthIsCappedOverAllPools) {
    ObjectPooler& pooler =
        MakePooler({{"Crate", "Crate", 0, true, 1}, {"Plain", "Plain", 0, true, 1}});
    // The growth counter is shared. This request raises extensionSize from 0 to 1, and the request
    // for Plain then finds its own limit of 1 already reached, although its pool has not grown.
    GameObject* grown = Get(pooler, "Crate");
    ASSERT_NE(grown, nullptr);
    EXPECT_TRUE(Logged("Crate pool incremented!"));
    EXPECT_EQ(pooler.extensionSize, 1);
    EXPECT_EQ(grown->transform().parent(), pooler.parents["Crate"].TryGet());
    // The other pool's growth used up the shared allowance.
    EXPECT_EQ(Get(pooler, "Plain"), nullptr);
    EXPECT_TRUE(Logged("You have no room left for extension on your pool: Plain."));
    // The single crate is still out and the allowance is spent, so its own pool cannot grow
    // either.
    EXPECT_EQ(Get(pooler, "Crate"), nullptr);
}

TEST_F(Pooling, AGrownObjectIsListedAndReturnedOnce) {
    ObjectPooler& pooler = MakePooler({{"Crate", "Crate", 0, true, 0}});
    GameObject* grown = Get(pooler, "Crate");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(pooler.activeObjects["Crate"].size(), 1u);
    pooler.ResetPool("Crate");
    EXPECT_TRUE(pooler.activeObjects["Crate"].empty());
    // An object listed twice among the active ones could come back twice and later be given to two
    // users at once; a size of 1 rules that out.
    ASSERT_EQ(pooler.poolDictionary["Crate"].size(), 1u);
    EXPECT_FALSE(grown->activeSelf());
    // And it is the one handed out next, without growing again.
    EXPECT_EQ(Get(pooler, "Crate"), grown);
    // Still 1, because the second request reused the waiting object.
    EXPECT_EQ(pooler.extensionSize, 1);
}

TEST_F(Pooling, ResettingSendsBackPooledObjectsOnly) {
    ObjectPooler& pooler =
        MakePooler({{"Crate", "Crate", 3, true, 0}, {"Plain", "Plain", 1, true, 0}});
    std::vector<GameObject*> crates = {Get(pooler, "Crate"), Get(pooler, "Crate"),
                                       Get(pooler, "Crate")};
    GameObject* plain = Get(pooler, "Plain");
    pooler.ResetPool("Plain");  // nothing in it can send itself back
    EXPECT_TRUE(plain->activeSelf());
    pooler.ResetAllPools();
    for (GameObject* crate : crates) EXPECT_FALSE(crate->activeSelf());
    EXPECT_EQ(pooler.poolDictionary["Crate"].size(), 3u);
    EXPECT_TRUE(plain->activeSelf());
    // Zero even though the plain object is still out: objects without IPooledObject are not
    // subscribed, and the three crates dropped their listeners on returning.
    EXPECT_EQ(pooler.onResetPools.listenerCount(), 0u);

    pooler.ResetPool("Nope");
    EXPECT_TRUE(Logged("Couldn't reset the pool 'Nope': Pool tag not found!"));
}

TEST_F(Pooling, ReturningUnderAnUnknownTagLeavesTheObjectActive) {
    ObjectPooler& pooler = MakePooler({{"Crate", "Crate", 1, true, 0}});
    GameObject* crate = Get(pooler, "Crate");
    // The tag is looked up before the object is touched, so a wrong one neither deactivates the
    // crate nor takes it off the active list of its real pool.
    pooler.ReturnToPool("Crates", *crate);
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_EQ(pooler.activeObjects["Crate"].size(), 1u);
    EXPECT_TRUE(Logged("Pool tag not found!"));
}

TEST_F(Pooling, DiagnosticsOnlyWhenAsked) {
    ObjectPooler& pooler = MakePooler({{"Plain", "Plain", 0, false, 0}});
    pooler.isDebug = false;
    // Clears what was logged while the pooler was built, so that the check below covers just the
    // three calls that follow. With isDebug set, each of them would log a message.
    log.clear();
    EXPECT_EQ(Get(pooler, "Plain"), nullptr);
    EXPECT_EQ(Get(pooler, "Nope"), nullptr);
    pooler.ResetPool("Nope");
    EXPECT_TRUE(log.empty());
}

TEST_F(Pooling, ARepeatedTagIsReportedAndTheFirstPoolKept) {
    ObjectPooler& pooler =
        MakePooler({{"Crate", "Crate", 2, true, 0}, {"Crate", "Plain", 5, true, 0}});
    EXPECT_TRUE(Logged("the pool tag 'Crate' is declared more than once"));
    // The two entries differ in size and template, so a count of 2 and the Crate component found
    // below both show that the first entry won.
    EXPECT_EQ(pooler.poolDictionary["Crate"].size(), 2u);
    EXPECT_NE(Get(pooler, "Crate")->GetComponent<Crate>(), nullptr);
}

TEST_F(Pooling, ObjectsDestroyedElsewhereAreSkipped) {
    ObjectPooler& pooler = MakePooler({{"Plain", "Plain", 2, false, 0}});
    // Destroys the object at the front of the queue without telling the pooler, which leaves a
    // dead entry ahead of the live one.
    engine::Destroy(*pooler.poolDictionary["Plain"].front());
    Frames(1);
    GameObject* live = Get(pooler, "Plain");
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->IsAlive());
    // The dead entry does not count as stock: of the two objects made, one can be handed out and
    // the next request gets null.
    EXPECT_EQ(Get(pooler, "Plain"), nullptr);
}

TEST_F(Pooling, InstanceMakesAnEmptyPoolerWhenThereIsNone) {
    ObjectPooler& made = ObjectPooler::Instance();
    EXPECT_EQ(made.gameObject().name(), "ObjectPooler");
    EXPECT_TRUE(made.pools.empty());
    EXPECT_EQ(&ObjectPooler::Instance(), &made);
    // The last pooler created takes over.
    ObjectPooler& later = MakePooler({});
    // Unlike a singleton that keeps its first instance, Instance() follows the newest pooler.
    EXPECT_EQ(&ObjectPooler::Instance(), &later);
}

TEST_F(Pooling, AGenericObjectReturnsItselfAfterThreeSeconds) {
    ObjectPooler& pooler = MakePooler({{"Timed", "Timed", 1, false, 0}});
    Frames(1);
    GameObject* timed = Get(pooler, "Timed");
    ASSERT_NE(timed, nullptr);
    auto* generic = timed->GetComponent<GenericObject>();
    EXPECT_TRUE(generic->isActive);
    EXPECT_FLOAT_EQ(generic->timeToDestroy, 3);
    // The game time adds up as 2.9 s here, nothing during the 60 paused frames, and 0.2 s after
    // them. That makes 3.1 s, so the 3 s limit is crossed in the last stretch.
    RunFor(2.9);
    EXPECT_TRUE(timed->activeSelf());
    // Paused time does not count.
    engine::Time::SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(timed->activeSelf());
    engine::Time::SetTimeScale(1);
    RunFor(0.2);
    EXPECT_FALSE(timed->activeSelf());
    EXPECT_FALSE(generic->isActive);
    // The object went back through the normal return path: it is waiting again and off the active
    // list, not merely switched off.
    EXPECT_EQ(pooler.poolDictionary["Timed"].size(), 1u);
    EXPECT_TRUE(pooler.activeObjects["Timed"].empty());
}
