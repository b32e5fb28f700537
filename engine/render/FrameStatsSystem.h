#pragma once

#include "engine/core/Engine.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderStats.h"

namespace engine {

// Times every frame for --stats. Add it after the window and the renderer: its frame starts
// once the previous picture has been shown, so the CPU time leaves the wait for the screen
// out. renderStats (may be null in a run that renders nothing) is read at the end of each
// frame.
class FrameStatsSystem : public EngineSystem {
public:
    explicit FrameStatsSystem(const RenderStats* renderStats, int warmupFrames = 5)
        : renderStats_(renderStats), stats_(warmupFrames) {}

    void BeginFrame() override;
    void EndFrame() override;
    const FrameStats& stats() const { return stats_; }

private:
    const RenderStats* renderStats_;
    FrameStats stats_;
    double frameStart_ = -1;
    double lastFrameMs_ = -1;
};

}  // namespace engine
