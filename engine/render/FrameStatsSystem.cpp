/*
 * Measures frames from BeginFrame and EndFrame calls, and scene loads from the loader's two
 * events. BeginFrame fixes the length of the frame before, and EndFrame turns it into a sample for
 * the statistics. A load is noted when asked for, armed when the scene is loaded, and stamped by a
 * later EndFrame; Report then joins the frame figures and load times.
 */
#include "engine/render/FrameStatsSystem.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// A steady clock never jumps when the system time is set. Its zero point is arbitrary, so only
// differences between two readings mean anything, and startMs has to be a reading of this same
// clock.
double FrameStatsSystem::NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

FrameStatsSystem::FrameStatsSystem(const RenderStats* renderStats, SceneLoader* scenes,
                                   double startMs, int warmupFrames)
    : renderStats_(renderStats), scenes_(scenes), startMs_(startMs), stats_(warmupFrames) {
    if (!scenes_) return;
    // The listeners capture this, which is why the destructor must remove them while the loader
    // still exists.
    started_ = scenes_->loadStarted.AddListener([this](Scene& scene, LoadSceneMode) {
        loads_.push_back({scene.name(), NowMs()});
    });
    // The search runs from the newest load, so when a scene is loaded twice under one name, the
    // latest request still waiting is marked.
    loaded_ = scenes_->sceneLoaded.AddListener([this](Scene& scene, LoadSceneMode) {
        // Activation comes after the frame's drawing, so the scene is first drawn next frame.
        for (auto it = loads_.rbegin(); it != loads_.rend(); ++it)
            if (it->name == scene.name() && it->framesToShow < 0 && it->shownMs < 0) {
                // The next EndFrame lowers this to 0, and the one after it finds 0 and stamps the
                // time.
                it->framesToShow = 1;
                break;
            }
    });
}

// The engine keeps its scene loader longer than its systems.
FrameStatsSystem::~FrameStatsSystem() {
    if (!scenes_) return;
    scenes_->loadStarted.RemoveListener(started_);
    scenes_->sceneLoaded.RemoveListener(loaded_);
}

void FrameStatsSystem::BeginFrame() {
    double now = NowMs();
    // Stays -1 in the first frame, which tells EndFrame that there is no length to record yet.
    lastFrameMs_ = frameStart_ < 0 ? -1 : now - frameStart_;
    frameStart_ = now;
}

void FrameStatsSystem::EndFrame() {
    const double now = NowMs();
    for (SceneLoad& load : loads_) {
        // Zero is tested before the countdown, so a load that reaches 0 in this call waits for the
        // next one to be stamped. Setting -1 afterwards keeps it from being stamped again.
        if (load.framesToShow == 0) {
            load.shownMs = now;
            load.framesToShow = -1;
        } else if (load.framesToShow > 0) {
            --load.framesToShow;
        }
    }
    // A frame's length is only known when the next one starts; the first frame has none.
    if (lastFrameMs_ < 0) return;
    FrameSample sample;
    sample.frameMs = lastFrameMs_;
    sample.cpuMs = now - frameStart_;
    if (renderStats_) {
        sample.prepareMs = renderStats_->prepareMs;
        sample.drawCalls = renderStats_->drawCalls;
        sample.triangles = renderStats_->triangles;
    }
    stats_.Add(sample);
}

std::string FrameStatsSystem::Report() const {
    std::string report = stats_.Report();
    char part[160];
    const SceneLoad* first = loads_.empty() ? nullptr : &loads_.front();
    if (startMs_ >= 0 && first && first->shownMs >= 0) {
        std::snprintf(part, sizeof part, "stats: %s first drawn %.0f ms after start",
                      first->name.c_str(), first->shownMs - startMs_);
        report += part;
    } else {
        report += "stats: no scene drawn";
    }
    for (const SceneLoad& load : loads_) {
        // Comparing addresses singles out the first load, which brings the heading; the later ones
        // only add a comma.
        report += &load == first ? "; scene loads, asked to first frame drawn: " : ", ";
        if (load.shownMs < 0) {
            report += load.name + " not shown";
            continue;
        }
        std::snprintf(part, sizeof part, "%.0f ms", load.shownMs - load.askedMs);
        report += load.name + " " + part;
    }
    return report + "\n";
}

}  // namespace engine
