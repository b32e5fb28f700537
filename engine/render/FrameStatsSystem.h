#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/render/FrameStats.h"
#include "engine/render/RenderStats.h"

namespace engine {

class SceneLoader;

// Times every frame for --stats. Add it after the window and the renderer: its frame starts
// once the previous picture has been shown, so the CPU time leaves the wait for the screen
// out. renderStats (may be null in a run that renders nothing) is read at the end of each
// frame.
//
// It also times how soon things reach the screen: the first scene's first picture after
// startMs (the process's start on the steady clock, NowMs), and for each scene load of the
// loader, from the moment it was asked for to the end of the first frame that drew it.
class FrameStatsSystem : public EngineSystem {
public:
    FrameStatsSystem(const RenderStats* renderStats, SceneLoader* scenes = nullptr,
                     double startMs = -1, int warmupFrames = 5);
    ~FrameStatsSystem() override;

    void BeginFrame() override;
    void EndFrame() override;
    const FrameStats& stats() const { return stats_; }
    // The frame figures, then one line of the start-up and scene-load times.
    std::string Report() const;

    static double NowMs();

private:
    struct SceneLoad {
        std::string name;
        double askedMs = 0;
        int framesToShow = -1;  // 1 when activated: the next frame is the first to draw it
        double shownMs = -1;
    };

    const RenderStats* renderStats_;
    SceneLoader* scenes_;
    ListenerId started_{}, loaded_{};
    double startMs_;
    std::vector<SceneLoad> loads_;
    FrameStats stats_;
    double frameStart_ = -1;
    double lastFrameMs_ = -1;
};

}  // namespace engine
