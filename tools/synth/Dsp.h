#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// The building blocks every sound is made of: a seeded noise source, band-limited
// oscillators, envelopes, filters and the two shared effects (delay and reverb). All of it
// is plain arithmetic on floats at one sample rate, so the same program always writes the
// same files.
namespace synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
    Mono left, right;
    explicit Stereo(std::size_t frames = 0) : left(frames), right(frames) {}
    std::size_t size() const { return left.size(); }
};

// A note number (69 = A4 = 440 Hz) as a frequency.
double NoteHz(double note);
std::size_t Frames(double seconds);

// xorshift64*: small, fast and the same everywhere for a given seed.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next();
    double Uniform();  // 0..1
    double Bipolar();  // -1..1
    int Below(int n);  // 0..n-1

private:
    std::uint64_t state_;
};

enum class Wave { Sine, Saw, Square, Triangle };

// A phase-accumulating oscillator; saw and square are band-limited (polyBLEP) so high notes
// do not alias into noise.
class Osc {
public:
    explicit Osc(Wave wave = Wave::Sine, double phase = 0) : wave_(wave), phase_(phase) {}
    // One sample at hz; pulseWidth shapes the square.
    float Next(double hz, double pulseWidth = 0.5);

private:
    Wave wave_;
    double phase_;
};

// Attack, decay to sustain while the gate is held, then release; linear attack, exponential
// decay and release, the shape most instruments have.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    // Level at t seconds after the note started, for a note held gate seconds.
    double At(double t, double gate) const;
    // How long the note sounds in all, release included.
    double Length(double gate) const { return gate + release * 6; }
};

inline double ExpDecay(double t, double tau) {
    return t < 0 ? 0 : std::exp(-t / tau);
}

// A state-variable filter (trapezoidal, so it stays stable when swept fast): low-, band-
// and high-pass outputs of one input at a cutoff and resonance that may change per sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float in, double cutoffHz, double q);
    float Low(float in, double hz, double q = 0.707) { return Process(in, hz, q).low; }
    float Band(float in, double hz, double q = 0.707) { return Process(in, hz, q).band; }
    float High(float in, double hz, double q = 0.707) { return Process(in, hz, q).high; }

private:
    double ic1_ = 0, ic2_ = 0;
    double hz_ = -1, q_ = -1;
    double k_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

// A one-pole smoother, for gentle tone shaping and for smoothing random control signals.
class OnePole {
public:
    float Low(float in, double hz);
    float High(float in, double hz) { return in - Low(in, hz); }

private:
    double z_ = 0;
};

// Gentle saturation that leaves quiet signals alone.
inline float SoftClip(float x) {
    return float(std::tanh(double(x)));
}

// Constant-power pan: -1 left, 0 centre, 1 right. Whatever falls past out's end is dropped
// (a track's buses are made long enough for every tail).
void AddPanned(Stereo& out, std::size_t at, const Mono& note, double gain, double pan);
// Mixes sound into out from frame at, lengthening out when the sound rings on past it.
void Add(Mono& out, std::size_t at, const Mono& sound, double gain = 1);

// Takes away the average, so the sound swings evenly about zero (exact for loops: every
// sample moves by the same amount, the seam included).
void RemoveDc(Mono& x);
void RemoveDc(Stereo& x);
// Scales so the loudest sample reaches peak.
void Normalize(Mono& x, double peak);
void Normalize(Stereo& x, double peak);
// Short fades at both ends, so a one-shot starts and stops at silence.
void FadeEnds(Mono& x, double inSeconds, double outSeconds);

// Cuts a one-shot's tail where it has fallen below belowPeakDb under its loudest sample
// (a fade over the last few milliseconds), so a voice is not held by inaudible reverb.
void TrimTail(Mono& x, double belowPeakDb);

// Makes a texture loop seamlessly: the extra frames rendered past the loop's length are
// crossfaded (equal power) into its start. x holds length + overlap frames.
void CrossfadeLoop(Mono& x, std::size_t length, std::size_t overlap);
// Makes a sum of notes loop seamlessly: whatever rang on past the loop's end is added to
// its start, exactly as it would sound on the next pass.
void FoldTail(Mono& x, std::size_t length);
void FoldTail(Stereo& x, std::size_t length);

// A stereo echo whose repeats alternate sides; run over a loop in place, it is primed with
// the loop's own end so the repeats carry across the seam.
void PingPongDelayLoop(const Stereo& in, Stereo& out, double seconds, double feedback, double mix);
// A small room/hall of parallel combs and series all-passes per side, also looped.
void ReverbLoop(const Stereo& in, Stereo& out, double size, double damping, double mix);
// The same reverb for a one-shot: the tail is rendered past the end of the input.
Mono Reverb(const Mono& in, double size, double damping, double mix, double tailSeconds);

}  // namespace synth
