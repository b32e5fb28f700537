/*
 * Pins down the order in which the engine calls components and when creation, activation and
 * destruction take effect. Most of it is a table: each case drives the engine by hand, recorders
 * write their callbacks into the fixture's journal, and one parameterized test compares the
 * journal with the expected list. The tests after the table cover what a journal shows poorly,
 * such as fixed step counts, dead handles, logged exceptions, reparenting and hierarchy queries.
 * Throughout, Awake and OnEnable run inside the call that adds or activates, while Start and
 * release wait for a frame.
 */
#include <functional>

#include "CoreFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Calls a hook from Update or Start: the table's way of acting in the middle of a frame.
class Hook : public Component {
public:
    // The hook is passed itself so that a lambda can reach its object, or clear onUpdate to act in
    // one frame only.
    std::function<void(Hook&)> onStart, onUpdate;
    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

struct LifecycleCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // Gets the fixture to step the engine and the journal to hand to its recorders. Entries
    // starting with "--" are pushed by the case itself and show which callbacks ran before a call
    // returned or in which frame.
    std::function<void(CoreTest&, Journal&)> run;
    Journal expected;
};

class Lifecycle : public CoreTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(Lifecycle, CallsRunInTheWrittenOrder) {
    GetParam().run(*this, journal);
    // Compares the whole journal, so an extra or repeated callback fails a case just as a missing
    // one does.
    EXPECT_EQ(journal, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"AddedToActiveObject",
     [](CoreTest& t, Journal& j) {
         // Awake and OnEnable run before AddComponent returns. Start waits for the first Step and
         // is not repeated in the second, which adds just an Update.
         GameObject::Create("A").AddComponent<Recorder>(j, "A");
         j.push_back("-- returned");
         t.engine->Step();
         t.engine->Step();
     },
     {"A.Awake", "A.OnEnable", "-- returned", "A.Start", "A.Update", "A.Update"}},
    {"ActivatedLater",
     [](CoreTest& t, Journal& j) {
         GameObject& o = GameObject::Create("A");
         // Switched off before the component is added, so adding it and stepping once leave the
         // journal empty. SetActive(true) then runs Awake and OnEnable at once, and Start follows
         // in the next Step.
         o.SetActive(false);
         o.AddComponent<Recorder>(j, "A");
         t.engine->Step();
         j.push_back("-- activate");
         o.SetActive(true);
         t.engine->Step();
     },
     {"-- activate", "A.Awake", "A.OnEnable", "A.Start", "A.Update"}},
    {"DisabledBeforeItsFirstFrameStartsWhenEnabled",
     [](CoreTest& t, Journal& j) {
         auto& r = GameObject::Create("A").AddComponent<Recorder>(j, "A");
         // OnDisable runs immediately and the pending Start is held back, not lost. Enabling again
         // repeats OnEnable but not Awake.
         r.SetEnabled(false);
         t.engine->Step();
         j.push_back("-- enable");
         r.SetEnabled(true);
         t.engine->Step();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "-- enable", "A.OnEnable", "A.Start", "A.Update"}},
    {"ParentDeactivationReachesChildren",
     [](CoreTest& t, Journal& j) {
         GameObject& parent = GameObject::Create("P");
         parent.AddComponent<Recorder>(j, "P");
         GameObject::Create("C", &parent.transform()).AddComponent<Recorder>(j, "C");
         t.engine->Step();
         // Reaches the parent's component first, then the child's, and the Step after it updates
         // neither. Reactivation repeats only OnEnable, in the same order.
         parent.SetActive(false);
         t.engine->Step();
         parent.SetActive(true);
     },
     {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.Start", "C.Start", "P.Update",
      "C.Update", "P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}},
    {"DestroyDuringUpdateTakesEffectAtFrameEnd",
     [](CoreTest& t, Journal& j) {
         GameObject& victim = GameObject::Create("V");
         victim.AddComponent<Recorder>(j, "V");
         GameObject& killer = GameObject::Create("K");
         killer.AddComponent<Recorder>(j, "K");
         killer.AddComponent<Hook>().onUpdate = [&victim](Hook& h) {
             Destroy(victim);
             // The victim is released when this Step ends, so the hook must not run again and pass
             // a dead reference to Destroy.
             h.onUpdate = nullptr;
         };
         t.engine->Step();
         j.push_back("-- next frame");
         t.engine->Step();
     },
     {"V.Awake", "V.OnEnable", "K.Awake", "K.OnEnable", "V.Start", "K.Start", "V.Update",
      "K.Update", "V.OnDisable", "V.OnDestroy", "-- next frame", "K.Update"}},
    {"ObjectCreatedDuringStartStartsInTheSameFrame",
     [](CoreTest& t, Journal& j) {
         // The start phase also takes in components that appear while it runs, so N gets its Start
         // and its first Update in this same Step.
         GameObject::Create("A").AddComponent<Hook>().onStart = [&j](Hook&) {
             j.push_back("A.Start");
             GameObject::Create("N").AddComponent<Recorder>(j, "N");
             j.push_back("-- created");
         };
         t.engine->Step();
     },
     {"A.Start", "N.Awake", "N.OnEnable", "-- created", "N.Start", "N.Update"}},
    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](CoreTest& t, Journal& j) {
         GameObject::Create("A").AddComponent<Hook>().onUpdate = [&j](Hook& h) {
             // By the time updates run, the start phase of this frame is over. N therefore wakes
             // at once but has neither Start nor Update before the next Step.
             h.gameObject().AddComponent<Recorder>(j, "N");
             h.onUpdate = nullptr;
         };
         t.engine->Step();
         j.push_back("-- next frame");
         t.engine->Step();
     },
     {"N.Awake", "N.OnEnable", "-- next frame", "N.Start", "N.Update"}},
    {"CreatedAndDestroyedInOneUpdateNeverStarts",
     [](CoreTest& t, Journal& j) {
         // Released at the frame's end while still waiting for its Start.
         GameObject::Create("A").AddComponent<Hook>().onUpdate = [&j](Hook& h) {
             GameObject& n = GameObject::Create("N", &h.transform());
             n.AddComponent<Recorder>(j, "N");
             Destroy(n);
             h.onUpdate = nullptr;
         };
         t.engine->Step();
         j.push_back("-- next frame");
         // A Start for N after the marker would mean that it was still waiting although its object
         // had been released.
         t.engine->Step();
     },
     {"N.Awake", "N.OnEnable", "N.OnDisable", "N.OnDestroy", "-- next frame"}},
    {"DestroyedFromOnDestroyWhileItsObjectIsReleasedInTheSamePass",
     [](CoreTest& t, Journal& j) {
         // B's component is queued again after the release pass took its list, then freed
         // with B: the next pass must not read it (freed memory, seen only in a checked build).
         GameObject& a = GameObject::Create("A");
         GameObject& b = GameObject::Create("B");
         a.AddComponent<Dismantler>().component = b.AddComponent<Recorder>(j, "B");
         // A is queued before B, so that A's OnDestroy can destroy B's component while B itself is
         // still due for release. B's callbacks must nevertheless appear once each.
         Destroy(a);
         Destroy(b);
         t.engine->Step();
         j.push_back("-- next frame");
         t.engine->Step();
     },
     {"B.Awake", "B.OnEnable", "B.OnDisable", "B.OnDestroy", "-- next frame"}},
    {"QueuedThenMovedUnderAnObjectQueuedBeforeItGoesWithIt",
     [](CoreTest& t, Journal& j) {
         GameObject& a = GameObject::Create("A");
         GameObject& b = GameObject::Create("B");
         b.AddComponent<Recorder>(j, "B");
         Destroy(a);
         Destroy(b);
         // B now has two ways to be released: its own place in the queue and its new parent, which
         // was queued earlier. The expected list has OnDisable and OnDestroy once, so the second
         // way must find nothing left to do.
         b.transform().SetParent(&a.transform());
         t.engine->Step();
         j.push_back("-- next frame");
         t.engine->Step();
     },
     {"B.Awake", "B.OnEnable", "B.OnDisable", "B.OnDestroy", "-- next frame"}},
    {"DestroyedBeforeEverActiveGetsNoCallbacks",
     [](CoreTest& t, Journal& j) {
         GameObject& o = GameObject::Create("A");
         o.SetActive(false);
         o.AddComponent<Recorder>(j, "A");
         // The component never woke, so it is released without OnDisable or OnDestroy and the
         // journal stays empty.
         Destroy(o);
         t.engine->Step();
     },
     {}},
    {"DestroyedInAwakeNeverStarts",
     [](CoreTest& t, Journal& j) {
         struct SelfDestroying : Recorder {
             using Recorder::Recorder;
             void Awake() override {
                 Recorder::Awake();
                 // Only queues the object: OnEnable still follows, and o can still take a child
                 // below. When the frame comes, neither component starts, and both get OnDisable
                 // before either gets OnDestroy.
                 Destroy(gameObject());
             }
         };
         GameObject& o = GameObject::Create("A");
         o.AddComponent<SelfDestroying>(j, "A");
         GameObject::Create("C", &o.transform()).AddComponent<Recorder>(j, "C");
         t.engine->Step();
     },
     {"A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable", "A.OnDisable", "C.OnDisable", "A.OnDestroy",
      "C.OnDestroy"}},
    {"SetActiveFromOnDisableDuringDestroyIsHarmless",
     [](CoreTest& t, Journal& j) {
         struct SwitchesOff : Recorder {
             using Recorder::Recorder;
             void OnDisable() override {
                 Recorder::OnDisable();
                 // Switches the object off while its destruction is already disabling it. This
                 // must not lead to a second OnDisable.
                 gameObject().SetActive(false);
             }
         };
         GameObject& o = GameObject::Create("A");
         o.AddComponent<SwitchesOff>(j, "A");
         t.engine->Step();
         Destroy(o);
         t.engine->Step();
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.OnDisable", "A.OnDestroy"}},
    {"DestroyingAComponentLeavesItsObject",
     [](CoreTest& t, Journal& j) {
         GameObject& o = GameObject::Create("A");
         auto& r = o.AddComponent<Recorder>(j, "A");
         // Sits on the same object under another label, to show that destroying one component
         // leaves its neighbour updating.
         o.AddComponent<Recorder>(j, "B");
         t.engine->Step();
         Destroy(r);
         t.engine->Step();
     },
     // A destroyed component stops updating at once and is released at the frame's end.
     {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.Update",
      "B.Update", "B.Update", "A.OnDisable", "A.OnDestroy"}},
    {"DelayedDestroyWaitsInScaledTime",
     [](CoreTest& t, Journal& j) {
         GameObject& o = GameObject::Create("A");
         o.AddComponent<Recorder>(j, "A");
         // The object still updates in the third frame and is released at its end, 3 x 1/60 = 0.05
         // s after the call. The last two frames leave only their markers.
         Destroy(o, 0.05f);  // three frames at 60 fps
         for (int i = 0; i < 5; ++i) {
             j.push_back("-- frame");
             t.engine->Step();
         }
     },
     {"A.Awake", "A.OnEnable", "-- frame", "A.Start", "A.Update", "-- frame", "A.Update",
      "-- frame", "A.Update", "A.OnDisable", "A.OnDestroy", "-- frame", "-- frame"}},
};

// Names each test after its case, for example
// Table/Lifecycle.CallsRunInTheWrittenOrder/ActivatedLater.
INSTANTIATE_TEST_SUITE_P(Table, Lifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using CoreLifecycle = CoreTest;

TEST_F(CoreLifecycle, FrameRunsItsPhasesInOrder) {
    Journal& j = journal;
    // With the usual 50 Hz steps some frames would have no FixedUpdate, and the expected list
    // would not be the same for both frames.
    Time::SetFixedDeltaTime(1.0f / 60);  // one fixed step a frame, exactly
    GameObject::Create("A").AddComponent<Recorder>(j, "A", true);
    // Drops Awake and OnEnable, which ran while the component was being added.
    j.clear();
    Frames(2);
    EXPECT_EQ(j, (Journal{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.FixedUpdate",
                          "A.Update", "A.LateUpdate"}));
}

TEST_F(CoreLifecycle, FixedStepsFollowTheTimeScaleAndCapAtEight) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            // During a fixed step the ordinary deltaTime must read as the fixed step length, so
            // code shared with Update can use it in both places.
            EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
        }
    };
    auto& c = GameObject::Create("A").AddComponent<Counter>();
    Frames(60);  // one second at 50 Hz fixed steps
    // 60 frames at 1/60 s hold 1 / 0.02 = 50 steps. One either way is allowed, as the last step
    // may fall just inside or outside.
    EXPECT_NEAR(c.steps, 50, 1);
    Time::SetTimeScale(0);
    c.steps = 0;
    Frames(30);
    EXPECT_EQ(c.steps, 0);
    // The count is still 0 from the paused frames, so the check below sees the steps of this one
    // frame.
    Time::SetTimeScale(100);  // 1.67 s a frame wants 83 steps; the cap holds at 8
    Frames(1);
    EXPECT_EQ(c.steps, Engine::maxFixedStepsPerFrame);
}

TEST_F(CoreLifecycle, HandlesReadAsNoneOnceTheObjectIsReleased) {
    GameObject& o = GameObject::Create("Bike");
    auto& r = o.AddComponent<Hook>();
    Ref<GameObject> object(o);
    Ref<Hook> component(r);
    Ref<Transform> transform(o.transform());
    // The handles are taken before this. Once the frame has run, o and r refer to released
    // objects, so the checks go through the handles alone.
    Destroy(o);
    EXPECT_TRUE(object) << "destroy takes effect at the end of the frame";
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_TRUE(object == nullptr);
    EXPECT_FALSE(component);
    EXPECT_FALSE(transform);
    EXPECT_EQ(component.TryGet(), nullptr);
    // Access through a dead handle throws, while a bool test, a comparison and TryGet report the
    // loss quietly.
    EXPECT_THROW(object->name(), MissingReferenceError);
    Ref<Hook> empty;
    EXPECT_TRUE(empty == component) << "a dead handle equals an empty one";
}

TEST_F(CoreLifecycle, ExceptionsAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct DeadHandleUser : Component {
        Ref<GameObject> gone;
        void Update() override { gone->SetActive(false); }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    GameObject::Create("Bad").AddComponent<Thrower>();
    GameObject& doomed = GameObject::Create("Doomed");
    GameObject::Create("Careless").AddComponent<DeadHandleUser>().gone = Ref<GameObject>(doomed);
    auto& counter = GameObject::Create("Good").AddComponent<Counter>();
    // Takes effect at the end of the first frame, so Careless still reaches the object once and
    // fails in the later frames. That is why more than one frame is run.
    Destroy(doomed);
    Frames(3);
    // Good updates in each of the three frames, although Bad throws in each of them and was
    // created earlier.
    EXPECT_EQ(counter.updates, 3);
    EXPECT_TRUE(Logged("Thrower.Update on 'Bad': boom")) << testing::PrintToString(log);
    EXPECT_TRUE(Logged("DeadHandleUser.Update on 'Careless': missing reference"));
}

TEST_F(CoreLifecycle, ReparentingMovesAnObjectIntoItsNewRootsSceneAndActivity) {
    Journal& j = journal;
    GameObject& inactiveParent = GameObject::Create("Holder");
    inactiveParent.SetActive(false);
    GameObject& o = GameObject::Create("A");
    o.AddComponent<Recorder>(j, "A");
    o.transform().SetPosition({1, 2, 3});
    inactiveParent.transform().SetPosition({10, 0, 0});
    // Keeping the world position (1, 2, 3) under a parent at (10, 0, 0) means a local position of
    // (-9, 2, 3). Moving under an inactive parent also disables the component, hence the OnDisable
    // in the journal.
    o.transform().SetParent(&inactiveParent.transform());
    EXPECT_FALSE(o.activeInHierarchy());
    EXPECT_EQ(o.transform().position(), Vector3(1, 2, 3)) << "world pose is kept";
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    EXPECT_EQ(inactiveParent.transform().Find("A"), &o.transform());
}

TEST_F(CoreLifecycle, QueriesWalkTheHierarchyDepthFirst) {
    struct Tagged : Component {};
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A", &root.transform());
    GameObject& a1 = GameObject::Create("A1", &a.transform());
    GameObject& b = GameObject::Create("B", &root.transform());
    // Added in an order unlike the hierarchy's, so results in the order A, A1 can come only from
    // walking the tree.
    for (GameObject* o : {&b, &a1, &a}) o->AddComponent<Tagged>();
    b.SetActive(false);
    auto active = root.GetComponentsInChildren<Tagged>();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(&active[0]->gameObject(), &a);
    EXPECT_EQ(&active[1]->gameObject(), &a1);
    // Passing true also counts components on inactive objects, here the one on B.
    EXPECT_EQ(root.GetComponentsInChildren<Tagged>(true).size(), 3u);
    EXPECT_EQ(GameObject::Find("Root/A/A1"), &a1);
    EXPECT_EQ(GameObject::Find("Root/B"), nullptr) << "Find sees active objects only";
    // The search upwards begins at the object itself, so A1 finds its own component before A's.
    EXPECT_EQ(a1.GetComponentInParent<Tagged>(), a1.GetComponent<Tagged>());
    EXPECT_EQ(GameObject::FindObjectOfType<Tagged>(), a.GetComponent<Tagged>());
}

// A component that scans its subtree when it wakes (a mission collecting its course) sees
// the children that wake with it as active, whichever order they wake in.
TEST_F(CoreLifecycle, ActivatingATreeMarksItAllActiveBeforeAnythingWakes) {
    struct Scanner : Component {
        std::size_t seenAtAwake = 0;
        void Awake() override {
            // Counts the Transforms on active objects in the subtree, its own included. If
            // activity were set object by object, the root would wake before its children counted
            // and see 1 instead of 3.
            seenAtAwake = gameObject().GetComponentsInChildren<Transform>().size();
        }
    };
    GameObject& root = GameObject::Create("Mission");
    root.SetActive(false);
    auto& scanner = root.AddComponent<Scanner>();
    GameObject& piece = GameObject::Create("Piece", &root.transform());
    GameObject::Create("Part", &piece.transform());
    root.SetActive(true);
    EXPECT_EQ(scanner.seenAtAwake, 3u);
}

}  // namespace
