/*
 * Generates and shapes sound at one sample rate: oscillators, envelopes and filters yield one
 * value per call, while the buffer functions mix, trim, level and loop whole sounds. Oscillators,
 * filters and the noise source carry state between calls, so samples must be asked for in order.
 * Room serves both reverbs, and the loop effects run their input twice so that echoes of the end
 * already sound at the start.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <array>

namespace synth {
namespace {

// The polyBLEP correction around a waveform's jump, t the phase and dt the step.
double PolyBlep(double t, double dt) {
    // Just after the jump the result climbs from -1 to 0; just before it, from 0 to 1. The saw
    // subtracts this, so at phase 0 its raw -1 becomes 0, the middle of the jump. A dt of zero
    // takes neither branch, so nothing is divided by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

class Comb {
public:
    explicit Comb(std::size_t length) : buffer_(length) {}
    float Process(float in, float feedback, float damping) {
        float out = buffer_[index_];
        // This low-pass sits in the feedback path: with damping above zero, each trip round the
        // delay loses more treble and the tail darkens as it fades.
        store_ = out * (1 - damping) + store_ * damping;
        buffer_[index_] = in + store_ * feedback;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
    float store_ = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer_(length) {}
    float Process(float in) {
        float delayed = buffer_[index_];
        float out = delayed - in;
        buffer_[index_] = in + delayed * 0.5f;
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
};

// The classic parallel-comb reverb; the right side's delays are a little longer so the two
// sides decorrelate into width.
class Room {
public:
    // Feedback runs from 0.7 to 0.98, staying below 1 so that the combs die away; a size of 0.5
    // gives 0.84. The clamp holds that limit for sizes outside 0 to 1.
    Room(double size, double damping)
        : feedback_(float(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
          damping_(float(std::clamp(damping, 0.0, 1.0) * 0.4)) {
        // Unequal lengths, about 25 to 37 ms for the combs, keep their echoes from piling up on
        // the same frames.
        constexpr std::array<int, 8> combs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        constexpr std::array<int, 4> allPasses{556, 441, 341, 225};
        constexpr int spread = 23;
        for (int length : combs) {
            left_.combs.emplace_back(length);
            right_.combs.emplace_back(length + spread);
        }
        for (int length : allPasses) {
            left_.allPasses.emplace_back(length);
            right_.allPasses.emplace_back(length + spread);
        }
    }
    std::pair<float, float> Process(float inLeft, float inRight) {
        const float in = (inLeft + inRight) * 0.015f;
        return {left_.Process(in, feedback_, damping_), right_.Process(in, feedback_, damping_)};
    }

private:
    struct Side {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
        float Process(float in, float feedback, float damping) {
            float out = 0;
            for (Comb& c : combs) out += c.Process(in, feedback, damping);
            for (AllPass& a : allPasses) out = a.Process(out);
            return out;
        }
    };
    float feedback_, damping_;
    Side left_, right_;
};

}  // namespace

double NoteHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}
std::size_t Frames(double seconds) {
    return std::size_t(std::lround(seconds * kRate));
}

std::uint64_t Rng::Next() {
    // These shifts would keep a zero state at zero for ever; the 1 added in the constructor keeps
    // seed 0 out of that trap.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}
double Rng::Uniform() {
    // The top 53 bits fill a double's precision exactly, so the result can be 0 but never 1.
    return double(Next() >> 11) / double(1ull << 53);
}
double Rng::Bipolar() {
    return Uniform() * 2 - 1;
}
int Rng::Below(int n) {
    return int(Uniform() * n) % n;
}

float Osc::Next(double hz, double pulseWidth) {
    const double dt = std::min(hz / kRate, 0.5);
    double value = 0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(2 * kPi * phase_);
            break;
        case Wave::Saw:
            value = 2 * phase_ - 1 - PolyBlep(phase_, dt);
            break;
        case Wave::Square: {
            // Moves the phase so that it wraps at the falling edge, letting PolyBlep smooth that
            // jump too. With a width of 0.25, phase 0.25 becomes 0.
            double shifted = phase_ + 1 - pulseWidth;
            shifted -= std::floor(shifted);
            // A narrow pulse sits off centre; taking its average away keeps it from
            // pushing the mix to one side of zero.
            value = (phase_ < pulseWidth ? 1 : -1) + PolyBlep(phase_, dt) - PolyBlep(shifted, dt) -
                    (2 * pulseWidth - 1);
            break;
        }
        case Wave::Triangle:
            value = 1 - 4 * std::abs(phase_ - 0.5);
            break;
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return float(value);
}

double Adsr::At(double t, double gate) const {
    if (t < 0) return 0;
    auto held = [this](double s) {
        if (s < attack) return s / attack;
        return sustain + (1 - sustain) * std::exp(-(s - attack) / std::max(decay, 1e-4));
    };
    if (t < gate) return held(t);
    // Release starts from the level reached when the gate ends, not from sustain: a 5 ms attack
    // let go after 2 ms falls from 0.4, without a jump.
    return held(gate) * std::exp(-(t - gate) / std::max(release, 1e-4));
}

// One call advances the filter by one sample, and Low, Band and High each make such a call. To use
// two outputs for the same sample, take them from a single Process result.
Svf::Out Svf::Process(float in, double cutoffHz, double q) {
    // Most filters hold still, and the tangent is the costly part: keep it while they do.
    if (cutoffHz != hz_ || q != q_) {
        hz_ = cutoffHz;
        q_ = q;
        const double g = std::tan(kPi * std::clamp(cutoffHz, 10.0, kRate * 0.45) / kRate);
        k_ = 1 / std::max(q, 0.05);
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {float(v2), float(v1), float(in - k_ * v1 - v2)};
}

float OnePole::Low(float in, double hz) {
    const double a = 1 - std::exp(-2 * kPi * hz / kRate);
    z_ += a * (in - z_);
    return float(z_);
}

void AddPanned(Stereo& out, std::size_t at, const Mono& note, double gain, double pan) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
    // The root of two brings the centre back to unity on both sides, while a note panned hard gets
    // 1.41 times its gain on one side and practically nothing on the other.
    const float left = float(gain * std::cos(angle) * std::sqrt(2.0));
    const float right = float(gain * std::sin(angle) * std::sqrt(2.0));
    // A start past the end must give zero frames, since the unsigned subtraction would wrap to a
    // huge count.
    const std::size_t n = std::min(note.size(), out.size() > at ? out.size() - at : 0);
    for (std::size_t i = 0; i < n; ++i) {
        out.left[at + i] += note[i] * left;
        out.right[at + i] += note[i] * right;
    }
}

void Add(Mono& out, std::size_t at, const Mono& sound, double gain) {
    if (out.size() < at + sound.size()) out.resize(at + sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) out[at + i] += float(sound[i] * gain);
}

void RemoveDc(Mono& x) {
    double sum = 0;
    for (float v : x) sum += v;
    const float mean = float(sum / double(std::max<std::size_t>(x.size(), 1)));
    for (float& v : x) v -= mean;
}

void RemoveDc(Stereo& x) {
    RemoveDc(x.left);
    RemoveDc(x.right);
}

void Normalize(Mono& x, double peak) {
    float top = 0;
    for (float v : x) top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : x) v = float(v * peak / top);
}

void Normalize(Stereo& x, double peak) {
    float top = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
        top = std::max({top, std::abs(x.left[i]), std::abs(x.right[i])});
    if (top <= 0) return;
    const float scale = float(peak / top);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x.left[i] *= scale;
        x.right[i] *= scale;
    }
}

void FadeEnds(Mono& x, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(Frames(inSeconds), x.size());
    const std::size_t out = std::min(Frames(outSeconds), x.size());
    for (std::size_t i = 0; i < in; ++i) x[i] *= float(i) / float(in);
    for (std::size_t i = 0; i < out; ++i) x[x.size() - 1 - i] *= float(i) / float(out);
}

void TrimTail(Mono& x, double belowPeakDb) {
    float top = 0;
    for (float v : x) top = std::max(top, std::abs(v));
    const float floor = float(top * std::pow(10.0, -belowPeakDb / 20));
    std::size_t end = x.size();
    while (end > 0 && std::abs(x[end - 1]) < floor) --end;
    // Keeps up to 10 ms beyond the last audible sample for the fade to use up, so the audible part
    // is spared where there is room. Pure silence has a floor of 0, which no sample is below, and
    // keeps its length.
    x.resize(std::min(x.size(), end + Frames(0.01)));
    FadeEnds(x, 0, 0.01);
}

void CrossfadeLoop(Mono& x, std::size_t length, std::size_t overlap) {
    for (std::size_t i = 0; i < overlap && length + i < x.size(); ++i) {
        // Squared sine and cosine add to 1, so two unrelated textures cross without a dip in
        // loudness. The first frame is almost wholly x[length], the natural successor of x[length
        // - 1], which closes the seam.
        const double w = (double(i) + 0.5) / double(overlap) * kPi / 2;
        x[i] = float(x[i] * std::sin(w) + x[length + i] * std::cos(w));
    }
    x.resize(length);
}

void FoldTail(Mono& x, std::size_t length) {
    // The remainder wraps tails longer than the loop: with a length of 100, frame 250 lands on 50.
    // The length must not be zero.
    for (std::size_t i = length; i < x.size(); ++i) x[i % length] += x[i];
    x.resize(length);
}

void FoldTail(Stereo& x, std::size_t length) {
    FoldTail(x.left, length);
    FoldTail(x.right, length);
}

void PingPongDelayLoop(const Stereo& in, Stereo& out, double seconds, double feedback, double mix) {
    const std::size_t n = in.size(), d = std::max<std::size_t>(Frames(seconds), 1);
    Mono lineLeft(d), lineRight(d);
    OnePole toneLeft, toneRight;
    std::size_t index = 0;
    // Two passes: the first only fills the lines with the loop's end.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // Both taps are read before either slot is overwritten, as each side feeds the other.
            // With feedback 0.5 a sound returns on the left at 1, the right at 0.5, then the left
            // at 0.25, before tone filtering and mix.
            const float fromLeft = lineLeft[index], fromRight = lineRight[index];
            // Mono input enters on the left; each repeat crosses to the other side.
            lineLeft[index] =
                toneLeft.Low(float((in.left[i] + in.right[i]) * 0.5 + fromRight * feedback), 5000);
            lineRight[index] = toneRight.Low(float(fromLeft * feedback), 5000);
            index = (index + 1) % d;
            if (pass == 1) {
                // Frame i of the input has been read by now, so in and out may be the same buffer.
                out.left[i] += float(fromLeft * mix);
                out.right[i] += float(fromRight * mix);
            }
        }
    }
}

void ReverbLoop(const Stereo& in, Stereo& out, double size, double damping, double mix) {
    Room room(size, damping);
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            auto [left, right] = room.Process(in.left[i], in.right[i]);
            if (pass == 1) {
                out.left[i] += float(left * mix);
                out.right[i] += float(right * mix);
            }
        }
    }
}

Mono Reverb(const Mono& in, double size, double damping, double mix, double tailSeconds) {
    Room room(size, damping);
    Mono out(in.size() + Frames(tailSeconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float dry = i < in.size() ? in[i] : 0.0f;
        auto [left, right] = room.Process(dry, dry);
        out[i] = float(dry + (left + right) * 0.5 * mix);
    }
    return out;
}

}  // namespace synth
