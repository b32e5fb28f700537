/*
 * Posts callbacks from several threads or from inside other callbacks, drains them with
 * RunPending, and compares what ran with what was posted. RunPending's return value, the number of
 * callbacks it ran, serves both as an expectation and as the sign that the queue is empty. The
 * thread that calls RunPending is the one the callbacks must run on.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(MainThreadDispatcher, RunsWhatThreadsPostedInTheirOrderOnTheCallingThread) {
    constexpr int kThreads = 8;
    constexpr int kEach = 1000;
    MainThreadDispatcher dispatcher;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::pair<int, int>> ran;  // touched only by the main thread
    bool allOnMain = true;
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kEach; ++i)
                    dispatcher.Post([&, t, i] {
                        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                        ran.emplace_back(t, i);
                    });
            });
        // Frames keep running while the threads post.
        while (ran.size() < size_t(kThreads * kEach) / 2) dispatcher.RunPending();
    }
    // The inner scope has joined the threads, so nothing more can be posted; draining until a call
    // runs nothing collects the rest.
    while (dispatcher.RunPending() > 0) {
    }

    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(ran.size(), size_t(kThreads * kEach));
    std::map<int, int> next;
    // A new thread number starts at 0 in the map, so each thread's own posts must appear as 0, 1,
    // 2 and so on, while posts of different threads may interleave freely.
    for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "thread " << t;
}

TEST(MainThreadDispatcher, WorkPostedWhileRunningWaitsForTheNextFrame) {
    MainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    dispatcher.Post([&] {
        ran.push_back("first");
        dispatcher.Post([&] { ran.push_back("posted by first"); });
    });
    dispatcher.Post([&] { ran.push_back("second"); });
    EXPECT_EQ(dispatcher.RunPending(), 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(dispatcher.RunPending(), 1);
    EXPECT_EQ(ran.back(), "posted by first");
    EXPECT_EQ(dispatcher.RunPending(), 0);
}

TEST(MainThreadDispatcher, AThrowingCallbackIsLoggedAndTheRestRun) {
    MainThreadDispatcher dispatcher;
    test::LogCapture log;
    int ran = 0;
    dispatcher.Post([&] { ++ran; });
    dispatcher.Post([] { throw std::runtime_error("advert network gone"); });
    dispatcher.Post([] { throw 42; });
    dispatcher.Post([&] { ++ran; });
    // The count includes the two callbacks that throw, while only the other two raise ran.
    EXPECT_EQ(dispatcher.RunPending(), 4);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(log.ErrorsWith({"advert network gone"}), 1);
    // The thrown int is not a std::exception, yet it must give an error of its own.
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
}  // namespace engine
