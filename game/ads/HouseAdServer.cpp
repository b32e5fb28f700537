/*
 * Answers advert requests one at a time on a worker thread. Initialize and Fill wrap Start and
 * Draw in packaged tasks, Enqueue appends them to a queue, and Serve runs them in that order,
 * which completes the shared future the caller already holds. The queue and the stop flag are
 * guarded by the mutex; the random generator and the environment flag need no lock, because only
 * the worker uses them once it runs.
 */
#include "game/ads/HouseAdServer.h"

#include <utility>
#include <vector>

namespace {

// The creatives: the game advertising itself.
const std::vector<HouseAd>& Inventory() {
    static const std::vector<HouseAd> inventory = {
        {"Every bike is waiting", "Unlock the whole garage and ride them all.", "Open the garage",
         HouseAdArt::Garage},
        {"Double your coins", "Finish a level and watch to double the prize.", "Play now",
         HouseAdArt::Coins},
        {"New stunt modes", "Clear a mode's last level to open the next one.", "Pick a mode",
         HouseAdArt::Modes},
        {"A free prize every day", "Come back daily for coins and gifts.", "Collect",
         HouseAdArt::DailyGift},
        {"Beat the course", "Checkpoints, boosts and ramps: how far can you fly?", "Ride",
         HouseAdArt::Course},
    };
    return inventory;
}

// A uniform draw in [0, 1) from the top 24 bits, the same on every standard library (the
// standard distributions are not).
double Uniform(std::mt19937& random) {
    // The largest result is 16777215 / 16777216, just under 1, so a fill rate of 1 fills every
    // request and a rate of 0 fills none.
    return double(random() >> 8) / double(1u << 24);
}

}  // namespace

HouseAdServer::HouseAdServer(float fillRate, std::uint32_t seed)
    : fillRate_(fillRate), random_(seed), worker_([this] { Serve(); }) {}

HouseAdServer::~HouseAdServer() {
    {
        // Setting the flag under the mutex keeps the worker from missing it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

std::shared_future<HouseAdServer::Answer> HouseAdServer::Initialize(std::string environment) {
    return Enqueue(std::packaged_task<Answer()>(
        [this, environment = std::move(environment)] { return Start(environment); }));
}

std::shared_future<HouseAdServer::Answer> HouseAdServer::Fill() {
    return Enqueue(std::packaged_task<Answer()>([this] { return Draw(); }));
}

std::shared_future<HouseAdServer::Answer> HouseAdServer::Enqueue(std::packaged_task<Answer()> job) {
    // The future has to be taken before the job is moved into the queue.
    std::shared_future<Answer> answer = job.get_future().share();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return answer;
}

void HouseAdServer::Serve() {
    for (;;) {
        std::packaged_task<Answer()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue, so jobs still waiting at shutdown are never run.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so callers can queue more requests meanwhile.
        job();
    }
}

HouseAdServer::Answer HouseAdServer::Start(const std::string& environment) {
    if (environment != "test" && environment != "release")
        return {kUnknownEnvironment,
                "Unknown environment \"" + environment + "\": expected \"test\" or \"release\".",
                std::nullopt};
    testEnvironment_ = environment == "test";
    return {kInitialized, "Ready in the " + environment + " environment.", std::nullopt};
}

HouseAdServer::Answer HouseAdServer::Draw() {
    // Both draws happen on every request, so one request's outcome never shifts the
    // sequence of the next.
    const bool filled = Uniform(random_) < fillRate_;
    // A copy, so that setting its test flag leaves the shared inventory unchanged.
    HouseAd ad = Inventory()[random_() % Inventory().size()];
    if (!filled) return {kNoFill, "No fill.", std::nullopt};
    ad.test = testEnvironment_;
    return {0, "", std::move(ad)};
}
