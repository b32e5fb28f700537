#include "tools/synth/VehicleSounds.h"

#include <algorithm>
#include <array>

#include "tools/synth/Instruments.h"

namespace synth {
namespace {

double Seconds(std::size_t i) {
    return double(i) / kRate;
}

// A slowly wandering random value around 0, mostly within -1..1: gusts, chatter, drift.
class Drift {
public:
    // Smoothing narrows white noise by the square root of the band it keeps; the gain
    // gives every speed of drift the same spread (a standard deviation of about 0.5).
    Drift(std::uint64_t seed, double hz)
        : rng_(seed), hz_(hz), gain_(1.2 / std::sqrt(kPi * hz / kRate)) {}
    float Next() {
        // Two smoothing stages turn white noise into a slow, smooth curve.
        return float(second_.Low(first_.Low(float(rng_.Bipolar()), hz_), hz_) * gain_);
    }

private:
    Rng rng_;
    double hz_;
    double gain_;
    OnePole first_, second_;
};

}  // namespace

Mono EngineLoop() {
    // Two crank turns are 2100 frames; a V-twin fires twice in them, unevenly (at 0 and 315
    // degrees of 720), which gives the loping beat. 21 of them make exactly one second.
    constexpr std::size_t pattern = 2100;
    constexpr std::size_t secondFiring = 919;
    const std::size_t length = pattern * 21;
    Rng rng(61);
    Mono excitation(length);
    for (std::size_t start = 0; start < length; start += pattern) {
        for (std::size_t firing : {std::size_t(0), secondFiring}) {
            const double strength = 1 + 0.12 * rng.Bipolar();
            for (std::size_t i = 0; i < Frames(0.012); ++i) {
                const double t = Seconds(i);
                const double pulse = t < 0.0016 ? std::sin(kPi * t / 0.0016) : 0.0;
                const double rasp = rng.Bipolar() * ExpDecay(t, 0.003);
                excitation[(start + firing + i) % length] += float(strength * (pulse + 0.5 * rasp));
            }
        }
    }
    // The pipe and the engine's body resonate on every pulse; two passes over the loop let
    // the filters settle so the second pass joins its own start seamlessly.
    Mono out(length);
    Svf thump, body, pipe, bark;
    Rng intake(67);
    std::vector<float> intakeNoise(length);
    for (float& v : intakeNoise) v = float(intake.Bipolar());
    Svf hiss;
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < length; ++i) {
            const float x = excitation[i];
            const double v = 1.6 * thump.Low(x, 230, 1.1) + 0.9 * body.Band(x, 170, 3) +
                             0.6 * pipe.Band(x, 430, 4) + 0.25 * bark.Band(x, 1150, 2.5) +
                             0.012 * hiss.Band(intakeNoise[i], 2500, 0.6);
            if (pass == 1) out[i] = float(std::tanh(2.2 * v));
        }
    }
    RemoveDc(out);  // the exhaust only pushes: its pulses all point one way
    Normalize(out, 0.7);
    return out;
}

Mono TyreSkid() {
    const std::size_t length = Frames(2), overlap = Frames(0.3);
    Mono out(length + overlap);
    Rng rng(71);
    Drift wander(72, 3), chatter(73, 12);
    Svf squealBand, scrub, air;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double hz = 1150 + 90 * wander.Next() + 25 * std::sin(2 * kPi * 9 * t);
        phase += hz / kRate;
        phase -= std::floor(phase);
        const double tone = (1 - 4 * std::abs(phase - 0.5)) + 0.3 * std::sin(4 * kPi * phase);
        const double level = std::clamp(0.75 + 0.35 * chatter.Next(), 0.3, 1.0);
        const float noise = float(rng.Bipolar());
        const double rubber =
            squealBand.Band(noise, hz * 1.05, 4) * 1.5 + scrub.Band(noise, 2600, 1.2) * 0.4;
        out[i] = float((0.55 * tone + rubber) * level + 0.15 * air.Low(noise, 500));
    }
    CrossfadeLoop(out, length, overlap);
    Normalize(out, 0.6);
    return out;
}

Mono Wind() {
    const std::size_t length = Frames(6), overlap = Frames(1);
    Mono out(length + overlap);
    Rng rng(79);
    Drift colour(80, 0.4), gusts(81, 0.25), whistleDrift(82, 0.3);
    Svf band, rumble, whistle;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float noise = float(rng.Bipolar());
        const double centre = 380 + 220 * colour.Next();
        const double gust = std::clamp(0.6 + 0.45 * gusts.Next(), 0.15, 1.0);
        const double howl = whistle.Band(noise, 1100 + 250 * whistleDrift.Next(), 14);
        out[i] = float(gust * (band.Band(noise, centre, 1.3) + 0.8 * rumble.Low(noise, 140) +
                               0.35 * howl * gust));
    }
    CrossfadeLoop(out, length, overlap);
    Normalize(out, 0.5);
    return out;
}

Mono LandingThud() {
    Rng rng(83);
    Mono out(Frames(0.7));
    Svf dirt;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        phase += (38 + 57 * ExpDecay(t, 0.04)) / kRate;
        const double thump = std::tanh(1.8 * std::sin(2 * kPi * phase) * ExpDecay(t, 0.11));
        const double impact = dirt.Low(float(rng.Bipolar()), 700, 0.8) * ExpDecay(t, 0.045);
        out[i] = float(thump + 1.2 * impact);
    }
    // The suspension bottoming out, and a little rattle of the frame.
    Add(out, Frames(0.008), Bell(180, 0.1, 1.41, 2.2), 0.25);
    for (double at : {0.05, 0.09, 0.16})
        Add(out, Frames(at), Bell(900 + 700 * rng.Uniform(), 0.015, 1.73, 1.5), 0.12);
    FadeEnds(out, 0.0005, 0.05);
    Normalize(out, 0.8);
    return out;
}

Mono Explosion() {
    Rng rng(89);
    Mono out(Frames(3));
    Svf crackFilter, boomFilter, tailFilter;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const float noise = float(rng.Bipolar());
        const double crack = crackFilter.High(noise, 1500) * ExpDecay(t, 0.006);
        const double boom = boomFilter.Low(noise, 120 + 3500 * ExpDecay(t, 0.15), 0.8) *
                            std::min(1.0, t / 0.003) * ExpDecay(t, 0.6);
        phase += (30 + 40 * ExpDecay(t, 0.25)) / kRate;
        const double sub = std::sin(2 * kPi * phase) * ExpDecay(t, 0.7);
        const double rumble = tailFilter.Low(noise, 200, 0.7) * ExpDecay(t, 1.2) * 0.8;
        out[i] = float(std::tanh(1.8 * (0.7 * crack + 1.6 * boom + 0.9 * sub + rumble)));
    }
    // Debris: sharp little cracks that thin out as it falls.
    for (int k = 0; k < 60; ++k) {
        const double at = 0.1 + 2.1 * std::pow(rng.Uniform(), 2);
        Mono click(Frames(0.004));
        Svf band;
        const double hz = 2000 + 3000 * rng.Uniform();
        for (std::size_t i = 0; i < click.size(); ++i)
            click[i] = band.Band(float(rng.Bipolar()), hz, 2) * float(ExpDecay(Seconds(i), 0.001));
        Add(out, Frames(at), click, 0.5 * ExpDecay(at, 0.8));
    }
    out = Reverb(out, 0.6, 0.6, 0.3, 0.6);
    FadeEnds(out, 0, 0.4);
    Normalize(out, 0.9);
    return out;
}

}  // namespace synth
