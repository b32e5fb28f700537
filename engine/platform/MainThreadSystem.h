#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

// Joins the main-thread dispatcher to the frame: what other threads posted runs at the
// start of the next frame, before any component's Start or Update.
class MainThreadSystem : public EngineSystem {
public:
    void BeginFrame() override { dispatcher_.RunPending(); }
    // Capture it on the main thread and hand it to the threads that post.
    MainThreadDispatcher& dispatcher() { return dispatcher_; }
    // The running engine's dispatcher, or null when none was added (tests of other parts).
    static MainThreadDispatcher* Current();

private:
    MainThreadDispatcher dispatcher_;
};

}  // namespace engine
