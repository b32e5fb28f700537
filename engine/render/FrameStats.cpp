/*
 * Keeps the samples of a run's frames and turns them into means, percentiles and a printed report.
 * Add drops the warm-up frames and stores the rest; Summarize works through the stored samples and
 * Report prints what it returns. Nothing is cached, so both can be called at any time, but each
 * call copies and sorts the timings again.
 */
#include "engine/render/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Nearest-rank percentile: the result is a value that was really measured, not a blend of two. It
// sorts its own copy. For 10 values and 0.99 the rank is ceil(9.9) = 10, which is index 9, the
// largest.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    auto rank = std::size_t(std::ceil(fraction * double(values.size())));
    // Ranks count from 1. The clamp keeps a fraction of 0 from giving rank 0, whose index would
    // wrap round as an unsigned number.
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double Fps(double ms) {
    return ms > 0 ? 1000.0 / ms : 0;
}

}  // namespace

void FrameStats::Add(const FrameSample& sample) {
    // seen_ counts dropped frames too: with a warm-up of 5 the calls that find 0 to 4 return, and
    // the sixth is the first one stored.
    if (seen_++ < warmupFrames_) return;
    samples_.push_back(sample);
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    s.frames = count();
    if (samples_.empty()) return s;
    std::vector<double> frame, cpu, prepare;
    double totalFrame = 0, totalCpu = 0, totalPrepare = 0, totalDraws = 0, totalTriangles = 0;
    for (const FrameSample& f : samples_) {
        frame.push_back(f.frameMs);
        cpu.push_back(f.cpuMs);
        prepare.push_back(f.prepareMs);
        totalFrame += f.frameMs;
        totalCpu += f.cpuMs;
        totalPrepare += f.prepareMs;
        totalDraws += f.drawCalls;
        totalTriangles += double(f.triangles);
        s.drawCallsMax = std::max(s.drawCallsMax, f.drawCalls);
    }
    double n = double(samples_.size());
    s.frameMsMean = totalFrame / n;
    s.frameMsP50 = Percentile(frame, 0.5);
    s.frameMsP99 = Percentile(frame, 0.99);
    // Taken from the mean time, not as a mean of rates: frames of 10 and 30 ms average 20 ms, so
    // 50 fps, where averaging 100 and 33.3 would claim 66.7.
    s.fpsMean = Fps(s.frameMsMean);
    s.fpsP50 = Fps(s.frameMsP50);
    s.fpsP99 = Fps(s.frameMsP99);
    s.cpuMsMean = totalCpu / n;
    s.cpuMsP99 = Percentile(cpu, 0.99);
    s.prepareMsMean = totalPrepare / n;
    s.prepareMsP99 = Percentile(prepare, 0.99);
    s.drawCallsMean = totalDraws / n;
    s.trianglesMean = totalTriangles / n;
    return s;
}

std::string FrameStats::Report() const {
    Summary s = Summarize();
    char text[512];
    std::snprintf(text, sizeof text,
                  "stats: %d frames: fps mean %.1f, p50 %.1f, p99 %.1f (frame ms mean %.2f, p50 "
                  "%.2f, p99 %.2f)\n"
                  "stats: draw calls %.1f a frame (max %d), triangles %.0f; CPU frame ms mean "
                  "%.2f, p99 %.2f; render prepare ms mean %.3f, p99 %.3f\n",
                  s.frames, s.fpsMean, s.fpsP50, s.fpsP99, s.frameMsMean, s.frameMsP50,
                  s.frameMsP99, s.drawCallsMean, s.drawCallsMax, s.trianglesMean, s.cpuMsMean,
                  s.cpuMsP99, s.prepareMsMean, s.prepareMsP99);
    return text;
}

}  // namespace engine
