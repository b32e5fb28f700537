#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

// Measuring what the loopback device rendered, and making test tones.
namespace engine::test {

// Stereo output split into its channels.
struct Signal {
    std::vector<float> left, right;

    static Signal FromInterleaved(const std::vector<float>& frames) {
        Signal s;
        for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
            s.left.push_back(frames[i]);
            s.right.push_back(frames[i + 1]);
        }
        return s;
    }
};

inline double Rms(const std::vector<float>& x) {
    if (x.empty()) return 0;
    double sum = 0;
    for (float v : x) sum += double(v) * v;
    return std::sqrt(sum / double(x.size()));
}

// Cycles per second, from the upward zero crossings between the first and the last.
inline double Frequency(const std::vector<float>& x, int rate) {
    long first = -1, last = -1, crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i - 1] < 0 && x[i] >= 0) {
            if (first < 0) first = long(i);
            last = long(i);
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return double(crossings - 1) * rate / double(last - first);
}

// A sine clip held in memory.
inline std::shared_ptr<const AudioClip> Tone(double hz, double seconds, double amplitude = 0.5,
                                             int rate = 44100) {
    std::vector<std::int16_t> data(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::int16_t(
            std::lround(32767 * amplitude * std::sin(2 * M_PI * hz * double(i) / rate)));
    return AudioClip::FromSamples("tone", 1, rate, std::move(data));
}

// The level of one frequency in x (Goertzel), on the same scale as Rms for a pure tone.
inline double LevelAt(const std::vector<float>& x, double hz, int rate) {
    const double w = 2 * M_PI * hz / rate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (float v : x) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return x.empty() ? 0 : std::sqrt(2 * power) / double(x.size());
}

}  // namespace engine::test
