#include "engine/platform/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void MainThreadDispatcher::Post(Callback callback) {
    if (!callback) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
}

int MainThreadDispatcher::RunPending() {
    std::vector<Callback> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Run outside the lock: a callback may post, and a poster must never wait on a frame.
    for (Callback& callback : batch) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error(std::string("MainThreadDispatcher: a posted callback threw: ") +
                       error.what());
        } catch (...) {
            Log::Error("MainThreadDispatcher: a posted callback threw a non-standard exception");
        }
    }
    return int(batch.size());
}

}  // namespace engine
