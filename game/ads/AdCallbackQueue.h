#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace engine {
class MainThreadDispatcher;
}

// Releases advert callbacks on the main thread at moments fixed when they are scheduled, so
// a run is the same on a busy machine as on an idle one. The release runs inside the
// main-thread dispatcher, at the start of the first frame whose clock has reached the
// release time (never in the frame that scheduled it). An answer another thread prepares is
// waited for at that moment, at most answerWait of wall time; one that has not come by then
// is given up (the caller says what that means). Main thread only; the answers' futures
// are the only thing shared with other threads.
class AdCallbackQueue {
public:
    using Callback = std::function<void()>;
    using Clock = std::function<double()>;

    // The dispatcher must outlive the queue; callbacks still pending when the queue goes are
    // dropped.
    AdCallbackQueue(engine::MainThreadDispatcher& dispatcher, Clock clock,
                    std::chrono::milliseconds answerWait);
    ~AdCallbackQueue();
    AdCallbackQueue(const AdCallbackQueue&) = delete;
    AdCallbackQueue& operator=(const AdCallbackQueue&) = delete;

    double Now() const;
    std::size_t pending() const;

    void Schedule(double releaseTime, Callback release);

    template <class Answer>
    void Schedule(double releaseTime, std::shared_future<Answer> answer,
                  std::function<void(const Answer&)> release, Callback givenUp) {
        Add(releaseTime, [answer = std::move(answer), release = std::move(release),
                          givenUp = std::move(givenUp)](std::chrono::milliseconds wait) {
            if (answer.wait_for(wait) == std::future_status::ready)
                release(answer.get());
            else
                givenUp();
        });
    }

private:
    using Release = std::function<void(std::chrono::milliseconds)>;
    struct State;

    void Add(double releaseTime, Release release);
    static void Post(const std::shared_ptr<State>& state);
    static void Pump(const std::weak_ptr<State>& weak);

    std::shared_ptr<State> state_;
};
