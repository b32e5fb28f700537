#include "engine/render/FrameStatsSystem.h"

#include <chrono>

namespace engine {
namespace {

double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void FrameStatsSystem::BeginFrame() {
    double now = NowMs();
    lastFrameMs_ = frameStart_ < 0 ? -1 : now - frameStart_;
    frameStart_ = now;
}

void FrameStatsSystem::EndFrame() {
    // A frame's length is only known when the next one starts; the first frame has none.
    if (lastFrameMs_ < 0) return;
    FrameSample sample;
    sample.frameMs = lastFrameMs_;
    sample.cpuMs = NowMs() - frameStart_;
    if (renderStats_) {
        sample.prepareMs = renderStats_->prepareMs;
        sample.drawCalls = renderStats_->drawCalls;
        sample.triangles = renderStats_->triangles;
    }
    stats_.Add(sample);
}

}  // namespace engine
