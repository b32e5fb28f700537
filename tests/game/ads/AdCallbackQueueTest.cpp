/*
 * Checks that callbacks scheduled with a delay come out in due order, one dispatcher run at a
 * time, and that a callback tied to a future waits for it no longer than a set bound. Tests
 * schedule work, then step frames; each step moves a hand-driven clock and runs the dispatcher,
 * and the callbacks append names to a shared list that the assertions read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/MainThreadDispatcher.h"
#include "game/ads/AdCallbackQueue.h"
#include "tests/support/LogCapture.h"

namespace {

// Frames are the dispatcher's runs; the clock is the test's own.
class CallbackQueue : public ::testing::Test {
protected:
    explicit CallbackQueue(std::chrono::milliseconds answerWait = std::chrono::seconds(10))
        : queue(std::make_unique<AdCallbackQueue>(
              dispatcher, [this] { return now; }, answerWait)) {}

    void Frame() {
        // A quarter is exact in binary, so two steps make exactly 0.5 and a callback due then is
        // not missed through rounding. The clock moves first, so the run sees the new time.
        now += 0.25;
        dispatcher.RunPending();
    }
    AdCallbackQueue::Callback Record(std::string name) {
        return [this, name] { released.push_back(name); };
    }

    engine::MainThreadDispatcher dispatcher;
    double now = 0;
    std::vector<std::string> released;
    // Declared last and so destroyed first, while the dispatcher and the clock it uses still
    // exist.
    std::unique_ptr<AdCallbackQueue> queue;
};

// With a bound of zero, an answer that is not ready at its release moment is given up without
// waiting.
class CallbackQueueGivingUpAtOnce : public CallbackQueue {
protected:
    CallbackQueueGivingUpAtOnce() : CallbackQueue(std::chrono::milliseconds(0)) {}
};

}  // namespace

TEST_F(CallbackQueue, ReleasesByTimeThenOrderAndNeverInTheSchedulingFrame) {
    queue->Schedule(0.5, Record("b"));
    queue->Schedule(0.25, Record("a"));
    queue->Schedule(0.5, Record("c"));
    queue->Schedule(0, [this] {
        released.push_back("now");
        // Due at once, yet scheduled by a release: it waits for the next frame.
        queue->Schedule(0, Record("next frame"));
    });
    EXPECT_TRUE(released.empty());
    Frame();  // 0.25
    EXPECT_EQ(released, (std::vector<std::string>{"now", "a"}));
    Frame();  // 0.5
    // The nested callback was scheduled at 0.25 with no delay, so it is due before the two at 0.5;
    // those two keep the order in which they were scheduled.
    EXPECT_EQ(released, (std::vector<std::string>{"now", "a", "next frame", "b", "c"}));
    EXPECT_EQ(queue->pending(), 0u);
    Frame();
    EXPECT_EQ(released.size(), 5u);
}

TEST_F(CallbackQueue, WaitsAtTheReleaseMomentForAnAnswerStillBeingPrepared) {
    std::promise<int> promise;
    std::latch go(1);
    std::thread worker([&] {
        go.wait();
        promise.set_value(7);
    });
    std::vector<int> answers;
    queue->Schedule<int>(
        0.5, promise.get_future().share(), [&](const int& a) { answers.push_back(a); },
        Record("given up"));
    Frame();  // 0.25: not due, so no wait although the worker has not answered
    EXPECT_TRUE(answers.empty());
    // Has to come before the frame: the worker answers only after this, and the frame would
    // otherwise wait out the whole bound.
    go.count_down();
    Frame();  // 0.5: due, so this frame waits for the worker
    EXPECT_EQ(answers, std::vector<int>{7});
    EXPECT_TRUE(released.empty());
    worker.join();
}

TEST_F(CallbackQueueGivingUpAtOnce, AnAnswerNotReadyWithinTheBoundIsGivenUp) {
    std::promise<int> promise;
    int answered = 0;
    queue->Schedule<int>(
        0.25, promise.get_future().share(), [&](const int&) { ++answered; }, Record("given up"));
    Frame();
    EXPECT_EQ(released, std::vector<std::string>{"given up"});
    // The answer arrives after the fallback has run; neither callback may run again.
    promise.set_value(1);
    Frame();
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(CallbackQueue, AFaultyCallbackIsLoggedAndTheOthersStillRun) {
    engine::test::LogCapture capture;
    queue->Schedule(0, [] { throw std::runtime_error("listener broke"); });
    queue->Schedule(0, Record("after"));
    queue->Schedule(0.5, Record("later"));
    Frame();
    Frame();
    EXPECT_EQ(released, (std::vector<std::string>{"after", "later"}));
    EXPECT_EQ(capture.ErrorsWith({"listener broke"}), 1);
}

TEST_F(CallbackQueue, NothingIsReleasedOnceTheQueueIsGone) {
    queue->Schedule(0, Record("dropped"));
    queue.reset();  // its pump is already posted to the dispatcher
    Frame();
    EXPECT_TRUE(released.empty());
}

TEST_F(CallbackQueue, ACallbackThatDestroysTheQueueEndsTheRelease) {
    queue->Schedule(0, [this] { queue.reset(); });
    queue->Schedule(0, Record("dropped"));
    Frame();
    // A second frame shows that nothing of the destroyed queue is left over to run later.
    Frame();
    EXPECT_TRUE(released.empty());
}
