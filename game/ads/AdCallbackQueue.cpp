#include "game/ads/AdCallbackQueue.h"

#include <exception>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace {
// Clock values are sums of frame times; a release due "now" must not slip a frame on the
// last bit of rounding.
constexpr double kTimeSlack = 1e-9;
}  // namespace

struct AdCallbackQueue::State {
    State(engine::MainThreadDispatcher& d, Clock c, std::chrono::milliseconds w)
        : dispatcher(d), clock(std::move(c)), answerWait(w) {}

    engine::MainThreadDispatcher& dispatcher;
    Clock clock;
    std::chrono::milliseconds answerWait;
    // Ordered by release time, then by the order of scheduling.
    std::map<std::pair<double, std::uint64_t>, Release> entries;
    std::uint64_t nextOrder = 0;
    bool pumpPosted = false;
    bool open = true;
};

AdCallbackQueue::AdCallbackQueue(engine::MainThreadDispatcher& dispatcher, Clock clock,
                                 std::chrono::milliseconds answerWait)
    : state_(std::make_shared<State>(dispatcher, std::move(clock), answerWait)) {}

AdCallbackQueue::~AdCallbackQueue() {
    // A pump that is running right now holds the state; it must stop after this callback.
    state_->open = false;
    state_->entries.clear();
}

double AdCallbackQueue::Now() const {
    return state_->clock();
}

std::size_t AdCallbackQueue::pending() const {
    return state_->entries.size();
}

void AdCallbackQueue::Schedule(double releaseTime, Callback release) {
    Add(releaseTime, [release = std::move(release)](std::chrono::milliseconds) { release(); });
}

void AdCallbackQueue::Add(double releaseTime, Release release) {
    state_->entries.emplace(std::make_pair(releaseTime, state_->nextOrder++), std::move(release));
    Post(state_);
}

void AdCallbackQueue::Post(const std::shared_ptr<State>& state) {
    if (state->pumpPosted || state->entries.empty()) return;
    state->pumpPosted = true;
    state->dispatcher.Post([weak = std::weak_ptr<State>(state)] { Pump(weak); });
}

void AdCallbackQueue::Pump(const std::weak_ptr<State>& weak) {
    std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    state->pumpPosted = false;
    // Only what was due when the frame began: callbacks scheduled by these releases wait
    // for a later frame, however early they are due.
    const double now = state->clock() + kTimeSlack;
    std::vector<Release> due;
    while (!state->entries.empty() && state->entries.begin()->first.first <= now) {
        due.push_back(std::move(state->entries.begin()->second));
        state->entries.erase(state->entries.begin());
    }
    for (Release& release : due) {
        if (!state->open) return;
        // One faulty listener must not cost the others their callbacks.
        try {
            release(state->answerWait);
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Advert callback failed: ") + error.what());
        } catch (...) {
            engine::Log::Error("Advert callback failed with a non-standard exception");
        }
    }
    if (state->open) Post(state);
}
