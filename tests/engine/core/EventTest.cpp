/*
 * Checks how an event calls its listeners and its content bindings, which name a component type
 * and an operation instead of holding code. The tests raise events and compare counters, journals
 * and log text. Bindings work only for operations registered beforehand, so the tests that use
 * them call RegisterDoor first.
 */
#include "CoreFixture.h"
#include "engine/core/Bindings.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

using Events = CoreTest;

TEST_F(Events, ListenersChangedDuringARaiseTakeEffectNextRaise) {
    Event<int> e;
    std::vector<std::string> calls;
    ListenerId second;
    e.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The lambda holds second by reference, so it sees the id assigned after this listener was
        // added. The second raise removes the same id again, which must do no harm.
        e.RemoveListener(second);
        e.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = e.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    calls.clear();
    e.Invoke(2);
    // Raise 2 calls the listener added in raise 1, but not the one it adds itself, so "added 2"
    // appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST_F(Events, AThrowingListenerIsLoggedAndTheRestRun) {
    Event<> e;
    int after = 0;
    e.AddListener([] { throw std::runtime_error("listener broke"); });
    e.AddListener([&] { ++after; });
    e.Invoke();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(Logged("listener broke"));
}

TEST_F(Events, OwnedListenersDieWithTheirOwnerKeyedOnesRemoveInOneCall) {
    struct Screen : Component {};
    Event<> e;
    int owned = 0, keyed = 0, free = 0;
    GameObject& o = GameObject::Create("Screen");
    auto& screen = o.AddComponent<Screen>();
    e.AddListener(screen, [&] { ++owned; });
    e.AddListener(screen, "refresh", [&] { ++keyed; });
    e.AddListener(screen, "refresh", [&] { ++keyed; });
    e.AddListener([&] { ++free; });
    e.Invoke();
    e.RemoveListener(screen, "refresh");
    e.Invoke();
    // Two listeners share the key and heard only the first raise: 2 x 1 = 2.
    EXPECT_EQ(keyed, 2);
    Destroy(o);
    // Destroy waits for the end of a frame, so the owner's listener is dropped only after this. It
    // heard two raises, the unowned one three.
    Frames(1);
    e.Invoke();
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(free, 3);
    EXPECT_EQ(e.listenerCount(), 1u);
}

struct Door : Component {
    int opened = 0;
    std::string lastArgument;
};

void RegisterDoor() {
    Bindings::Register<Door>("Door", "Open", [](Door& d, const BindingArgument& a) {
        ++d.opened;
        // get_if gives null when the argument holds another type, so lastArgument then keeps its
        // old value.
        if (auto* s = std::get_if<std::string>(&a)) d.lastArgument = *s;
    });
}

TEST_F(Events, ContentBindingsSurviveRemoveAllButNotInvokeOnce) {
    RegisterDoor();
    GameObject& o = GameObject::Create("Door");
    auto& door = o.AddComponent<Door>();
    Event<> e;
    e.AddBinding({Ref<GameObject>(o), "Door", "Open", std::string("north")});
    int code = 0;
    e.AddListener([&] { ++code; });
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(door.opened, 1);
    EXPECT_EQ(door.lastArgument, "north");
    EXPECT_EQ(code, 0);
    e.AddListener([&] { ++code; });
    // Raises the binding and the new listener one last time, then empties the event: the Invoke
    // below adds nothing to either counter.
    e.InvokeOnce();
    e.Invoke();
    EXPECT_EQ(door.opened, 2);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(e.listenerCount(), 0u);
}

TEST_F(Events, ABrokenBindingIsLoggedNotFatal) {
    RegisterDoor();
    Event<> e;
    GameObject& o = GameObject::Create("Empty");
    e.AddBinding({Ref<GameObject>(o), "Door", "Open", {}});
    // Reported as an unknown operation even though the object has no Door either. Both messages
    // come from one raise, so the first failure does not stop the second binding.
    e.AddBinding({Ref<GameObject>(o), "Door", "Slam", {}});
    e.Invoke();
    EXPECT_TRUE(Logged("'Empty' has no Door"));
    EXPECT_TRUE(Logged("unknown operation Door.Slam"));
}

}  // namespace
