/*
 * Synthesises single drum hits and held notes, each into a fresh mono buffer that is handed back
 * to the caller. The functions share one path: size the buffer from a decay time, a gate or a
 * fixed length, fill it frame by frame from oscillators or noise under an envelope, then fade the
 * ends. Oscillators, filters and phase counters carry state from one frame to the next, so frames
 * must be computed in order. Nothing is kept between calls except the state of the caller's Rng,
 * so adding or removing a noise draw changes whatever the caller generates from it afterwards.
 */
#include "tools/synth/Instruments.h"

#include <algorithm>
#include <array>

namespace synth {
namespace {

double Seconds(std::size_t i) {
    return double(i) / kRate;
}

// The six detuned square waves of an analogue drum machine's cymbals: metallic, not noisy.
float Metal(std::array<Osc, 6>& oscillators, double scale) {
    // The frequencies share no simple ratio, so the sum clangs instead of forming a chord. A scale
    // of 1.9 moves them to about 390 to 1520 Hz. Each call advances all six oscillators, so call
    // it once per frame.
    constexpr std::array<double, 6> hz{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    float sum = 0;
    for (std::size_t k = 0; k < oscillators.size(); ++k) sum += oscillators[k].Next(hz[k] * scale);
    return sum / 6;
}

std::array<Osc, 6> MetalBank() {
    std::array<Osc, 6> bank;
    // Staggered starting phases (0, 0.13, 0.26 and so on) keep the six squares from all jumping
    // together on the first frame.
    for (std::size_t k = 0; k < bank.size(); ++k) bank[k] = Osc(Wave::Square, 0.13 * double(k));
    return bank;
}

// A slight, delayed vibrato, as a player adds to a held note.
double Vibrato(double t, double depthSemitones, double rate = 5.5, double delay = 0.18) {
    // Returns a factor to multiply a frequency by. With the defaults it stays at 1 until 0.18 s
    // and reaches full depth at 0.43 s; a depth of 0.25 semitones then swings the pitch by about
    // 1.5 percent, so notes shorter than the delay stay steady.
    const double fadeIn = std::clamp((t - delay) / 0.25, 0.0, 1.0);
    return std::pow(2.0, depthSemitones * fadeIn * std::sin(2 * kPi * rate * t) / 12);
}

}  // namespace

Mono Kick(double punch, double decaySeconds) {
    Mono out(Frames(decaySeconds * 5));
    // The pitch falls during the hit, so phase is accumulated step by step; computing sin(2 * pi *
    // hz * t) from the changing hz would bend the pitch wrongly. With punch 1 the sweep starts at
    // 44 + 130 + 25 = 199 Hz and settles towards 44 Hz.
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double hz = 44 + 130 * punch * std::exp(-t / 0.028) + 25 * std::exp(-t / 0.15);
        phase += hz / kRate;
        const double body = std::sin(2 * kPi * phase) * ExpDecay(t, decaySeconds);
        // A 3200 Hz tick lasting a few milliseconds gives the attack. It is added after the tanh,
        // so the saturation of the body does not flatten it, and punch scales it along with the
        // pitch sweep.
        const double click = std::sin(2 * kPi * 3200 * t) * ExpDecay(t, 0.0015) * 0.3 * punch;
        out[i] = float(std::tanh(1.6 * body) * 0.95 + click);
    }
    // The buffer stops after five decay times, when a little of the body can remain; the short
    // fade brings it down without a click.
    FadeEnds(out, 0, 0.01);
    return out;
}

Mono Snare(Rng& rng, double toneHz, double decaySeconds) {
    Mono out(Frames(decaySeconds * 5));
    Svf high, low;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // Two partials, 185 and about 329 Hz at the default tone, form the drum's body. With the
        // default decay they die away well before the noise, which leaves the rattle as the tail.
        const double tone = std::sin(2 * kPi * toneHz * t) * ExpDecay(t, 0.05) +
                            0.5 * std::sin(2 * kPi * toneHz * 1.78 * t) * ExpDecay(t, 0.035);
        const float noise = low.Low(high.High(float(rng.Bipolar()), 1400), 9000);
        out[i] = float(std::tanh(0.6 * tone + 1.1 * noise * ExpDecay(t, decaySeconds)));
    }
    FadeEnds(out, 0, 0.01);
    return out;
}

Mono Clap(Rng& rng) {
    Mono out(Frames(0.6));
    Svf band;
    constexpr std::array<double, 3> bursts{0, 0.011, 0.023};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // Three very short bursts at 0, 11 and 23 ms imitate several hands, and the longer tail is
        // timed from 34 ms. Taking the maximum of the envelopes, not their sum, keeps overlapping
        // bursts from piling up in level.
        double env = ExpDecay(t - 0.034, 0.11);
        for (double b : bursts)
            if (t >= b) env = std::max(env, ExpDecay(t - b, 0.005));
        out[i] = band.Band(float(rng.Bipolar()), 1150, 1.4) * float(env * 2.2);
    }
    FadeEnds(out, 0, 0.01);
    return out;
}

Mono Hat(Rng& rng, double decaySeconds) {
    // The extra 10 ms keeps very short closed hats from being cut too tightly: a decay of 0.04
    // gives 0.21 s.
    Mono out(Frames(decaySeconds * 5 + 0.01));
    Svf band, high;
    auto metal = MetalBank();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const float raw = float(0.6 * Metal(metal, 1.9) + 0.5 * rng.Bipolar());
        const float shaped = high.High(band.Band(raw, 10000, 0.9), 7000);
        out[i] = shaped * float(ExpDecay(t, decaySeconds) * 2.4);
    }
    FadeEnds(out, 0.0005, 0.005);
    return out;
}

Mono Tom(double hz, double decaySeconds) {
    Mono out(Frames(decaySeconds * 5));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // The pitch starts 60 percent high and drops to hz, so a 100 Hz tom begins near 160 Hz. As
        // in Kick, the moving pitch needs an accumulated phase.
        phase += hz * (1 + 0.6 * std::exp(-t / 0.04)) / kRate;
        out[i] = float(std::tanh(1.3 * std::sin(2 * kPi * phase) * ExpDecay(t, decaySeconds)));
    }
    FadeEnds(out, 0, 0.01);
    return out;
}

Mono Cymbal(Rng& rng, double decaySeconds) {
    Mono out(Frames(decaySeconds * 4));
    Svf high, air;
    auto metal = MetalBank();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const float raw = float(0.5 * Metal(metal, 2.6) + 0.6 * rng.Bipolar());
        out[i] = air.Low(high.High(raw, 5200), 13000) *
                 float((ExpDecay(t, decaySeconds) + 0.6 * ExpDecay(t, 0.05)) * 1.4);
    }
    FadeEnds(out, 0.001, 0.05);
    return out;
}

Mono Bass(BassStyle style, double hz, double gate, double accent) {
    Adsr env{0.004, 0.18, 0.75, 0.06};
    if (style == BassStyle::Pluck) env = {0.002, 0.12, 0.25, 0.05};
    if (style == BassStyle::Acid) env = {0.003, 0.25, 0.6, 0.04};
    // The envelope sets the length, so the style's values must be chosen before this line; the
    // buffer covers the gate and the release after it.
    Mono out(Frames(env.Length(gate)));
    Osc saw(Wave::Saw), sub(Wave::Square), sine(Wave::Sine), square(Wave::Square);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double a = env.At(t, gate);
        double v = 0;
        switch (style) {
            case BassStyle::Sub:
                // Driven a little, so the low end still shows on small speakers.
                v = std::tanh(1.5 * sine.Next(hz));
                break;
            case BassStyle::Saw: {
                // The square runs at half the frequency, an octave below the saw, to add weight.
                const float raw = float(saw.Next(hz) * 0.7 + sub.Next(hz / 2) * 0.45);
                v = filter.Low(raw, 220 + 2200 * ExpDecay(t, 0.09), 1.1);
                break;
            }
            case BassStyle::Acid: {
                // Accent opens the filter further, for longer, and with more resonance. At accent
                // 1 the cutoff starts at 180 + 3500 = 3680 Hz with resonance 11.5; at 0.2 it
                // starts at 1600 Hz with 6.7. The other styles ignore accent, so the caller sets
                // their accent through the mix gain.
                const double cutoff =
                    180 + (900 + 2600 * accent) * ExpDecay(t, 0.13 + 0.1 * accent);
                v = std::tanh(2.2 * filter.Low(saw.Next(hz), cutoff, 5.5 + 6 * accent));
                break;
            }
            case BassStyle::Square:
                v = filter.Low(square.Next(hz, 0.5), 2600, 0.8) * 0.8;
                break;
            case BassStyle::Pluck:
                v = std::tanh(1.5 * filter.Low(saw.Next(hz), 140 + 3200 * ExpDecay(t, 0.05), 2.2));
                break;
        }
        out[i] = float(v * a);
    }
    FadeEnds(out, 0.001, 0.005);
    return out;
}

Mono Lead(LeadStyle style, double hz, double gate, double brightness) {
    Adsr env{0.01, 0.15, 0.65, 0.14};
    if (style == LeadStyle::Brass) env = {0.045, 0.3, 0.75, 0.16};
    if (style == LeadStyle::Chip) env = {0.002, 0.09, 0.55, 0.05};
    Mono out(Frames(env.Length(gate)));
    // The second saw starts at another phase so that the pair does not begin in step; their slight
    // detuning then makes them drift and beat.
    Osc a(Wave::Saw), b(Wave::Saw, 0.37), pulse(Wave::Square);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double level = env.At(t, gate);
        double v = 0;
        switch (style) {
            case LeadStyle::Square: {
                const double f = hz * Vibrato(t, 0.25);
                // The pulse width wanders slowly between 0.26 and 0.46, which keeps a held note
                // moving.
                v = filter.Low(pulse.Next(f, 0.36 + 0.1 * std::sin(2 * kPi * 0.7 * t)),
                               (1800 + 2600 * ExpDecay(t, 0.25)) * brightness, 0.9);
                break;
            }
            case LeadStyle::Saw: {
                const double f = hz * Vibrato(t, 0.2);
                const float raw = float(0.5 * (a.Next(f * 1.004) + b.Next(f * 0.996)));
                v = filter.Low(raw, (1300 + 3800 * ExpDecay(t, 0.2)) * brightness, 1.2);
                break;
            }
            case LeadStyle::Brass: {
                const double f = hz * Vibrato(t, 0.18, 5, 0.3);
                const float raw = float(0.5 * (a.Next(f * 1.003) + b.Next(f * 0.997)));
                // The filter opens over the first 80 ms, slower than the other styles, so the note
                // swells into its brightness as a blown one does.
                const double opening = std::min(1.0, t / 0.08);
                v = filter.Low(
                    raw, (350 + 2800 * opening * (0.6 + 0.4 * ExpDecay(t, 0.5))) * brightness, 0.8);
                break;
            }
            case LeadStyle::Chip:
                // This style bypasses the filter, so brightness has no effect on it.
                v = 0.55 * pulse.Next(hz * Vibrato(t, 0.3, 6.5, 0.12), 0.25);
                break;
        }
        out[i] = float(v * level);
    }
    FadeEnds(out, 0.001, 0.01);
    return out;
}

Mono Pluck(Rng& rng, double hz, double decaySeconds, double brightness) {
    Mono out(Frames(decaySeconds * 1.2 + 0.05));
    // One trip round the delay line lasts one period, which sets the pitch. The period is rarely a
    // whole number of samples, hence the fractional delay and the interpolation in tap; rounding
    // it would put high notes out of tune.
    const double period = double(kRate) / hz;
    const double blend = std::clamp(brightness, 0.05, 0.95);
    // The averaging filter delays by (1 - blend) of a sample; take that off the line.
    const double delay = period - (1 - blend);
    // The loss per trip is chosen so that hz * decaySeconds trips multiply to 0.001, a fall of 60
    // dB. At 100 Hz and 0.7 s that is 70 trips at about 0.906 each. The averaging makes high
    // harmonics fade sooner still.
    const double gain = std::pow(0.001, 1 / (hz * decaySeconds));
    OnePole excite;
    const std::size_t burst = std::size_t(period);
    // Reads the output a fractional number of samples back, as silence before the start. The check
    // on k + 1 stops it from using the frame now being computed, which still holds zero.
    auto tap = [&](double back, std::size_t i) {
        const double pos = double(i) - back;
        if (pos < 0) return 0.0;
        const std::size_t k = std::size_t(pos);
        const double frac = pos - double(k);
        return out[k] * (1 - frac) + (k + 1 < i ? out[k + 1] : 0.0f) * frac;
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float noise =
            i < burst ? excite.Low(float(rng.Bipolar()), 1500 + 9000 * brightness) : 0.0f;
        // Averaging two neighbouring taps is the string's damping: a blend near 1 leans on one tap
        // and stays bright, while 0.5 dulls fastest.
        const double fed = blend * tap(delay, i) + (1 - blend) * tap(delay + 1, i);
        out[i] = float(noise + gain * fed);
    }
    FadeEnds(out, 0.0005, 0.03);
    return out;
}

Mono Bell(double hz, double decaySeconds, double ratio, double index) {
    Mono out(Frames(decaySeconds * 6));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // The modulation fades in about a third of the body's decay time, so the note starts rich
        // and clangorous and thins towards a pure sine.
        const double modulator =
            index * ExpDecay(t, decaySeconds * 0.35) * std::sin(2 * kPi * hz * ratio * t);
        const double body = std::sin(2 * kPi * hz * t + modulator) * ExpDecay(t, decaySeconds);
        const double shimmer =
            0.12 * std::sin(2 * kPi * hz * 2.76 * t) * ExpDecay(t, decaySeconds * 0.3);
        // A 1.5 ms ramp softens the onset, so FadeEnds is asked for no fade-in.
        out[i] = float((body + shimmer) * std::min(1.0, t / 0.0015));
    }
    FadeEnds(out, 0, decaySeconds);
    return out;
}

Mono Pad(double hz, double gate, double brightness) {
    const Adsr env{0.4, 0.6, 0.8, 0.9};
    Mono out(Frames(env.Length(gate)));
    constexpr std::array<double, 4> detune{-0.012, -0.004, 0.005, 0.011};
    std::array<Osc, 4> saws;
    for (std::size_t k = 0; k < saws.size(); ++k) saws[k] = Osc(Wave::Saw, 0.23 * double(k));
    Svf filter;
    // The sweep and the swell are slow: work them out every 32 frames, not every frame.
    constexpr std::size_t controlFrames = 32;
    double cutoff = 0, level = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i % controlFrames == 0) {
            const double t = Seconds(i);
            // Adding hz keeps the cutoff above the note's own pitch, so high notes are not
            // muffled; at brightness 1 it moves between 200 and 1200 Hz above it. The first frame
            // always enters this block, so the zeros above are not used.
            cutoff = (700 + 500 * std::sin(2 * kPi * 0.23 * t)) * brightness + hz;
            level = env.At(t, gate);
        }
        float sum = 0;
        for (std::size_t k = 0; k < saws.size(); ++k) sum += saws[k].Next(hz * (1 + detune[k]));
        out[i] = float(filter.Low(sum * 0.25f, cutoff, 0.7) * level);
    }
    FadeEnds(out, 0, 0.02);
    return out;
}

Mono Stab(double hz, double gate) {
    const Adsr env{0.002, 0.14, 0.3, 0.09};
    Mono out(Frames(env.Length(gate)));
    // Spread phases keep the three saws from jumping together at the onset, where the filter is
    // widest.
    Osc a(Wave::Saw), b(Wave::Saw, 0.31), c(Wave::Saw, 0.67);
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const float raw = float((a.Next(hz * 0.993) + b.Next(hz) + c.Next(hz * 1.007)) / 3);
        out[i] = float(filter.Low(raw, 500 + 4200 * ExpDecay(t, 0.08), 1.3) * env.At(t, gate));
    }
    FadeEnds(out, 0, 0.01);
    return out;
}

}  // namespace synth
