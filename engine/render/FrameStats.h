#pragma once

#include <string>
#include <vector>

namespace engine {

struct FrameSample {
    double frameMs = 0;    // wall time from the start of one frame to the next
    double cpuMs = 0;      // the frame's own work, without waiting for the screen
    double prepareMs = 0;  // the renderer's culling, sorting and uploads
    int drawCalls = 0;
    long triangles = 0;
};

// Figures over a run for --stats and the benchmarks. The first frames are left out: they
// build the scene and upload every mesh, which says nothing about play.
class FrameStats {
public:
    explicit FrameStats(int warmupFrames = 5) : warmupFrames_(warmupFrames) {}

    void Add(const FrameSample& sample);
    int count() const { return int(samples_.size()); }

    struct Summary {
        int frames = 0;
        double fpsMean = 0, fpsP50 = 0, fpsP99 = 0;  // p99: 1% of frames were slower
        double frameMsMean = 0, frameMsP50 = 0, frameMsP99 = 0;
        double cpuMsMean = 0, cpuMsP99 = 0;
        double prepareMsMean = 0, prepareMsP99 = 0;
        double drawCallsMean = 0;
        int drawCallsMax = 0;
        double trianglesMean = 0;
    };
    Summary Summarize() const;
    // Two lines for the end of a run.
    std::string Report() const;

private:
    int warmupFrames_;
    int seen_ = 0;
    std::vector<FrameSample> samples_;
};

}  // namespace engine
