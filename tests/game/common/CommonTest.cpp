/*
 * Exercises small shared components inside a running engine: singletons, an object that outlives
 * scene loads, lifecycle events, the analytics logger and the low-memory check. Several tests call
 * the fixture's LoadOtherScene to see what survives when the active scene is replaced. Objects
 * that may be destroyed are held through engine::Ref, which tests false once its target is gone,
 * and frames are stepped before such results are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "game/common/DoNotDestroyOnLoad.h"
#include "game/common/GenericSingletonClass.h"
#include "game/common/LifecycleMessege.h"
#include "game/common/MyFirebaseManager.h"
#include "game/common/Utils.h"
#include "tests/game/GameTestFixture.h"

using engine::GameObject;

namespace {

class Jukebox : public GenericSingletonClass<Jukebox> {};

class Common : public GameTest {
protected:
    // Replaces every scene but the persistent one, as going to another menu does.
    void LoadOtherScene() {
        engine->scenes().Register("Other", 1, [](engine::Scene&) {});
        engine::SceneManager::LoadSceneAsync("Other");
        // The load is asynchronous, so frames must pass before the new scene is the active one. A
        // failed assertion below ends just this helper, and the calling test goes on.
        Frames(3);
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "Other");
    }
};

}  // namespace

TEST_F(Common, GenericSingletonKeepsTheFirstAndSurvivesLoads) {
    GameObject& first = GameObject::Create("First");
    Jukebox& kept = first.AddComponent<Jukebox>();
    EXPECT_EQ(&Jukebox::Instance(), &kept);
    engine::Ref<GameObject> second = &GameObject::Create("Second");
    second->AddComponent<Jukebox>();
    engine::Ref<GameObject> firstRef = &first;
    LoadOtherScene();
    EXPECT_FALSE(second);
    ASSERT_TRUE(firstRef);
    // Reads the field and not Instance(), which would create a replacement and so hide a lost
    // singleton.
    EXPECT_EQ(Jukebox::instance, &kept);
}

TEST_F(Common, GenericSingletonFindsOrCreatesOnDemand) {
    EXPECT_FALSE(Jukebox::instance);
    Jukebox& made = Jukebox::Instance();
    EXPECT_EQ(made.gameObject().name(), "Jukebox");
    EXPECT_EQ(&Jukebox::Instance(), &made);

    // A destroyed instance reads as none; the next call finds another live one, if any.
    engine::Destroy(made.gameObject());
    Frames(1);
    EXPECT_FALSE(Jukebox::instance);
    // With no live Jukebox left to find, the next Instance() call has to create one.
    EXPECT_EQ(GameObject::FindObjectsOfType<Jukebox>().size(), 0u);
    Jukebox& again = Jukebox::Instance();
    EXPECT_NE(&again, nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<Jukebox>().size(), 1u);
}

TEST_F(Common, DoNotDestroyOnLoadKeepsItsObject) {
    engine::Ref<GameObject> kept = &GameObject::Create("[DoNotDestroyOnLoad]");
    engine::Ref<GameObject> child = &GameObject::Create("Loading UI", &kept->transform());
    kept->AddComponent<DoNotDestroyOnLoad>();
    // An ordinary object as the control: its loss shows that the load really clears the old scene,
    // so the survival of the other two means something.
    engine::Ref<GameObject> dropped = &GameObject::Create("Scenery");
    LoadOtherScene();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(child);
    EXPECT_FALSE(dropped);
}

TEST_F(Common, LifecycleMessegeRaisesEachMoment) {
    std::vector<std::string> heard;
    GameObject& object = GameObject::Create("Messages");
    // Inactive while it is set up, so that the listeners and delays are in place before the first
    // enable and start events are raised.
    object.SetActive(false);
    auto& messages = object.AddComponent<LifecycleMessege>();
    messages.delayedOnEnable.delay = 2;
    messages.delayedOnStart.delay = 0.5f;
    auto note = [&](const char* what) { return [&heard, what] { heard.push_back(what); }; };
    messages.events.onEnable.AddListener(note("enable"));
    messages.events.onDisable.AddListener(note("disable"));
    messages.events.onStart.AddListener(note("start"));
    messages.events.onDestroy.AddListener(note("destroy"));
    messages.delayedOnEnable.delayedEvent.AddListener(note("delayed enable"));
    messages.delayedOnStart.delayedEvent.AddListener(note("delayed start"));

    object.SetActive(true);
    // One second is past the 0.5 s start delay but short of the 2 s enable delay, so "delayed
    // enable" is still pending.
    RunFor(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"enable", "start", "delayed start"}));

    // Disabled one second into the two-second wait: the delayed event is dropped.
    object.SetActive(false);
    // Brings the time since enabling to three seconds, well past the two-second mark at which a
    // surviving delayed event would have been heard.
    RunFor(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"enable", "start", "delayed start", "disable"}));

    heard.clear();
    object.SetActive(true);
    // Enabling again starts a fresh two-second wait, while the start events are not raised a
    // second time.
    RunFor(2.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"enable", "delayed enable"}));

    heard.clear();
    engine::Destroy(object);
    Frames(1);
    // Destroying an active object disables it first, so listeners hear the two events in this
    // order.
    EXPECT_EQ(heard, (std::vector<std::string>{"disable", "destroy"}));
}

TEST_F(Common, FirebaseManagerKeepsTheFirstAndOnlyLogs) {
    MyFirebaseManager::LogEvent("MS_", "Open_", 0);  // no manager yet: still just a log line
    EXPECT_TRUE(Logged("Analytics: scene=MS_ event=Open_ val=0"));

    GameObject& first = GameObject::Create("My Firebase Manager");
    auto& kept = first.AddComponent<MyFirebaseManager>();
    engine::Ref<GameObject> second = &GameObject::Create("My Firebase Manager");
    second->AddComponent<MyFirebaseManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(MyFirebaseManager::instance, &kept);
    MyFirebaseManager::instance->LogEvent("NE_MM", "_INV", 0);
    EXPECT_TRUE(Logged("Analytics: scene=NE_MM event=_INV val=0"));

    // Not kept across loads by itself: after its scene goes, the instance reads as none.
    LoadOtherScene();
    EXPECT_FALSE(MyFirebaseManager::instance);
}

TEST(UtilsDevice, LowMemoryIsAtMost4096Megabytes) {
    struct Case {
        int megabytes;
        bool low;
    };
    // 4096 and 4097 sit on either side of the limit: the limit itself still counts as low.
    for (const Case& c :
         {Case{1024, true}, Case{4096, true}, Case{4097, false}, Case{8192, false}}) {
        ASSERT_TRUE(engine::Device::SetMemoryOverrideMB(c.megabytes));
        EXPECT_FLOAT_EQ(Utils::Device::RAM(), float(c.megabytes));
        EXPECT_EQ(Utils::Device::IsLowMemory(), c.low) << c.megabytes;
    }
    // The override is static state that would outlast this test, so it is cleared before RAM() is
    // compared with the machine's own figure.
    engine::Device::ClearMemoryOverride();
    EXPECT_FLOAT_EQ(Utils::Device::RAM(), float(engine::Device::MemoryMB()));
}
