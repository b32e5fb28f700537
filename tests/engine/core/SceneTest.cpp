/*
 * Drives scene loading one frame at a time and judges it by a journal that components write to as
 * they wake, start and go. The fixture registers one scene built over several frames by a
 * coroutine and one built in a single call. Each load test starts a load and steps the engine with
 * Frames, then checks the operation, the journal or whether Ref handles still hold. Journals are
 * mostly compared whole, so one extra or reordered line fails the test.
 */
#include "CoreFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

using namespace engine;

namespace {

// Counts the objects of its scene when it wakes: a creation-time scan must see them all.
struct Scanner : Component {
    // Static because the scene builders add a Scanner without arguments and cannot reach the
    // running test. The fixture points it at its own journal before any Scanner wakes; Awake and
    // Start use it unchecked.
    static inline std::vector<std::string>* journal = nullptr;
    void Awake() override {
        // Only roots of this object's own scene are counted. Obj0 says 3 although it was made two
        // frames before Obj2; woken in its own frame it would say 1.
        journal->push_back(name() + ".Awake sees " +
                           std::to_string(gameObject().scene().GetRootGameObjects().size()));
    }
    void Start() override { journal->push_back(name() + ".Start"); }
};

// Suspends after each object, so the build spans frames. The SceneBuild is held by reference
// across those waits and must outlive the coroutine.
Routine BuildInBatches(SceneBuild& build, int batches) {
    for (int i = 0; i < batches; ++i) {
        GameObject::Create("Obj" + std::to_string(i)).AddComponent<Scanner>();
        // Set before the wait, so the new value can be seen between frames. Three batches give
        // 1/3, 2/3 and 1; without the casts, integer division would give 0, 0 and 1.
        build.SetProgress(float(i + 1) / float(batches));
        co_await NextFrame();
    }
}

class Scenes : public CoreTest {
protected:
    Scenes() {
        Scanner::journal = &journal;
        // The two registrations differ in kind: Menu's builder returns a coroutine to be resumed
        // over frames, Controller's returns nothing and is complete after one call.
        engine->scenes().Register("Menu", 1, [](SceneBuild& b) { return BuildInBatches(b, 3); });
        engine->scenes().Register("Controller", 2, [](Scene&) {
            GameObject::Create("ControllerManager").AddComponent<Scanner>();
        });
    }
};

TEST_F(Scenes, AnAsyncLoadReportsProgressAndIsDoneOnlyAfterStart) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Menu");
    std::vector<float> progress;
    // The frame limit turns a load that never finishes into a failed assertion below instead of an
    // endless loop.
    while (!op.isDone() && Time::frameCount() < 20) {
        progress.push_back(op.progress());
        EXPECT_TRUE(journal.empty() || op.isDone()) << "nothing wakes while the scene builds";
        Frames(1);
    }
    ASSERT_TRUE(op.isDone());
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Samples are taken only while the operation is not done, so they stop at 0.9 even though the
    // builder itself reports 1 with its last batch. The value 1 is kept for a finished load.
    EXPECT_LE(progress.back(), 0.9f);
    EXPECT_EQ(op.progress(), 1.0f);
    // Every Awake comes before the first Start, and both run in creation order.
    EXPECT_EQ(journal, (std::vector<std::string>{"Obj0.Awake sees 3", "Obj1.Awake sees 3",
                                                 "Obj2.Awake sees 3", "Obj0.Start", "Obj1.Start",
                                                 "Obj2.Start"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

TEST_F(Scenes, SingleReplacesAdditiveAddsAndPersistentObjectsSurvive) {
    Frames(1);
    GameObject& keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // Held through a Ref, which turns false once its object is gone; a plain reference could not
    // be asked afterwards.
    Ref<GameObject> stray(GameObject::Create("Stray"));
    AsyncOperation menu = SceneManager::LoadSceneAsync("Menu");
    Frames(5);
    ASSERT_TRUE(menu.isDone());
    EXPECT_FALSE(stray) << "a single load unloads the scene before it";
    EXPECT_TRUE(keeper.IsAlive());

    AsyncOperation controller = SceneManager::LoadSceneAsync("Controller", LoadSceneMode::Additive);
    // One frame is enough here, as Controller's builder has no waits.
    Frames(1);
    ASSERT_TRUE(controller.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu") << "additive leaves the active scene";
    EXPECT_NE(SceneManager::GetSceneByName("Controller"), nullptr);
    GameObject* manager = GameObject::Find("ControllerManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->scene().name(), "Controller");

    Ref<GameObject> oldController(manager);
    // Loads by build index, with the mode left at its default, which replaces what is loaded.
    AsyncOperation again =
        SceneManager::LoadSceneAsync(SceneManager::GetActiveScene()->buildIndex());
    Frames(5);
    ASSERT_TRUE(again.isDone());
    EXPECT_FALSE(oldController) << "a reload replaces the additive scene too";
    // The scene that holds the persistent object is not counted, so only the reloaded Menu
    // remains.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_EQ(keeper.scene().name(), "DontDestroyOnLoad");
}

TEST_F(Scenes, WhatAnUnloadedObjectDestroysAsItGoesIsReleasedWithTheScene) {
    // The unload releases every root at once, so the destroys asked for from OnDestroy name
    // objects already freed by the time the frame's release runs: they must be dropped, not
    // read (reading them is a use of freed memory that only shows in a checked build).
    GameObject& manager = GameObject::Create("Manager");
    GameObject& made = GameObject::Create("Made");
    Recorder& part = GameObject::Create("Part").AddComponent<Recorder>(journal, "Part");
    Dismantler& dismantler = manager.AddComponent<Dismantler>();
    dismantler.object = made;
    dismantler.component = part;
    // Lets the objects wake and start, then drops those lines so that the journal holds only what
    // the unload causes.
    Frames(1);
    journal.clear();

    AsyncOperation controller = SceneManager::LoadSceneAsync("Controller");
    Frames(3);
    ASSERT_TRUE(controller.isDone());
    // Part still gets one Update before the unload and goes exactly once: a second OnDisable or
    // OnDestroy would mean the dismantler's request was carried out on top of the scene's own
    // release.
    EXPECT_EQ(journal, (std::vector<std::string>{"Part.Update", "Part.OnDisable", "Part.OnDestroy",
                                                 "ControllerManager.Awake sees 1",
                                                 "ControllerManager.Start"}));
    EXPECT_EQ(GameObject::Find("Made"), nullptr);
    EXPECT_EQ(GameObject::Find("Part"), nullptr);
}

TEST_F(Scenes, AnObjectMadeWhileItsSceneUnloadsGoesWithItUnawakened) {
    // Made from OnDestroy in the scene being unloaded (the active one): left behind, it would
    // outlive its scene and point at freed memory.
    struct Spawner : Component {
        // Both pointers are used only in OnDestroy, so setting them after AddComponent is early
        // enough, as long as it happens before the unload.
        Ref<GameObject>* spawned = nullptr;
        std::vector<std::string>* journal = nullptr;
        void OnDestroy() override {
            GameObject& made = GameObject::Create("Spawned");
            made.AddComponent<Recorder>(*journal, "Spawned");
            *spawned = made;
        }
    };
    Ref<GameObject> spawned;
    Spawner& spawner = GameObject::Create("Spawner").AddComponent<Spawner>();
    spawner.spawned = &spawned;
    spawner.journal = &journal;
    Frames(1);

    AsyncOperation controller = SceneManager::LoadSceneAsync("Controller");
    Frames(3);
    ASSERT_TRUE(controller.isDone());
    EXPECT_FALSE(spawned);
    // The Recorder on the spawned object left no line at all: it never woke, so it had no
    // OnDestroy to report either. Spawner writes nothing itself, which is why the journal needs no
    // clearing.
    EXPECT_EQ(journal, (std::vector<std::string>{"ControllerManager.Awake sees 1",
                                                 "ControllerManager.Start"}));
}

TEST_F(Scenes, AnUnknownSceneIsLoggedAndNeverDone) {
    AsyncOperation op = SceneManager::LoadSceneAsync("GamePlay Theme 9");
    Frames(3);
    // The caller still gets an operation it can query, but waiting on it without a limit would
    // never end.
    EXPECT_FALSE(op.isDone());
    EXPECT_TRUE(Logged("Scene 'GamePlay Theme 9' is not registered"));
    EXPECT_FALSE(SceneManager::LoadSceneAsync(42).isDone());
}

TEST_F(Scenes, TemplatesBuildTheWholeTreeBeforeAwake) {
    // Added to the bike before the wheel exists, so it finds the wheel only if Awake is held back
    // until the whole builder has returned.
    struct FindsWheel : Component {
        bool sawWheel = false;
        void Awake() override { sawWheel = transform().Find("Wheel") != nullptr; }
    };
    Templates::Register("TestBike", [](Transform* parent) -> GameObject& {
        GameObject& bike = GameObject::Create("Bike", parent);
        bike.AddComponent<FindsWheel>();
        GameObject::Create("Wheel", &bike.transform());
        return bike;
    });
    GameObject* bike = Templates::Instantiate("TestBike", Vector3(1, 2, 3), Math::Identity());
    ASSERT_NE(bike, nullptr);
    // No frame has run since Instantiate, so Awake must have happened before that call returned.
    EXPECT_TRUE(bike->GetComponent<FindsWheel>()->sawWheel);
    EXPECT_EQ(bike->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(Templates::Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_TRUE(Logged("Template not found: NoSuchTemplate"));
}

}  // namespace
