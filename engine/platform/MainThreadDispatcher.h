#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Carries work from other threads (the advert network's worker) onto the main thread:
// any thread may Post; the engine calls RunPending at the start of every frame on the main
// thread, which runs everything posted before the call, in the order posted. Work posted
// while it runs waits for the next frame, so a callback that posts again cannot starve the
// frame. A callback that throws is logged and the others still run.
// The dispatcher must outlive every thread that posts to it.
class MainThreadDispatcher {
public:
    using Callback = std::function<void()>;

    void Post(Callback callback);
    // Returns how many callbacks ran.
    int RunPending();

private:
    std::mutex mutex_;
    std::vector<Callback> pending_;
};

}  // namespace engine
