#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "game/ads/HouseAd.h"

// The house advert network's server, on a worker thread of its own: it answers requests in
// the order they were made, so with one seed the same requests get the same answers
// however the threads are scheduled. It never sleeps: how long an answer takes to reach
// the game is the caller's business, on the engine's clock.
class HouseAdServer {
public:
    struct Answer {
        std::int32_t code = 0;
        std::string message;
        std::optional<HouseAd> ad;  // a filled advert request
    };
    static constexpr std::int32_t kInitialized = 200;
    static constexpr std::int32_t kUnknownEnvironment = 400;
    static constexpr std::int32_t kNoFill = 3;

    // fillRate: the share of advert requests that get an advert, 0..1.
    HouseAdServer(float fillRate, std::uint32_t seed);
    // Requests not answered yet are dropped (their futures report a broken promise).
    ~HouseAdServer();
    HouseAdServer(const HouseAdServer&) = delete;
    HouseAdServer& operator=(const HouseAdServer&) = delete;

    // "test" or "release"; adverts served after a test start are marked as test adverts.
    std::shared_future<Answer> Initialize(std::string environment);
    std::shared_future<Answer> Fill();

private:
    std::shared_future<Answer> Enqueue(std::packaged_task<Answer()> job);
    void Serve();
    // Worker thread only.
    Answer Start(const std::string& environment);
    Answer Draw();

    const float fillRate_;
    std::mt19937 random_;
    bool testEnvironment_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Answer()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // last, so that it starts once everything it reads exists
};
