/*
 * Builds the short effect clips by laying tones, filtered noise and instrument notes into a mono
 * buffer at offsets given in seconds. Every clip but the button click then passes through
 * WithReverb, and each is normalised last, because mixing and reverb both change the peak. Where a
 * clip uses noise, one generator with a fixed seed is shared by its layers, so adding or moving a
 * layer that draws from it changes the noise in those after it.
 */
#include "tools/synth/Effects.h"

#include <algorithm>
#include <array>

#include "tools/synth/Instruments.h"

namespace synth {
namespace {

double Seconds(std::size_t i) {
    return double(i) / kRate;
}

// A sine blip at hz with an exponential decay.
Mono Ping(double hz, double decaySeconds, double attackSeconds = 0.001) {
    // Six decay times bring the envelope down to about a quarter of a percent, and the closing
    // fade takes it to zero. A decay of 0.08 s makes a 0.48 s ping.
    Mono out(Frames(decaySeconds * 6));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        out[i] = float(std::sin(2 * kPi * hz * t) * ExpDecay(t, decaySeconds) *
                       std::min(1.0, t / attackSeconds));
    }
    FadeEnds(out, 0, decaySeconds);
    return out;
}

// The two rising notes of a coin: a short one and a ringing one a fourth above.
Mono CoinDing(double note, double ring) {
    Mono out(Frames(0.07 + ring * 5));
    Osc square(Wave::Square), sine(Wave::Sine);
    Svf tone;
    const std::size_t step = Frames(0.065);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool second = i >= step;
        const double t = Seconds(second ? i - step : i);
        const double hz = NoteHz(second ? note + 5 : note);
        // The pitch jumps with the phase running on and the level held, so the step
        // between the notes is heard as a change of note, not a click.
        const double env = second ? ExpDecay(t, ring) : std::min(1.0, t / 0.0015);
        const float raw = tone.Low(square.Next(hz, 0.5), 5200, 0.7) * 0.55f + sine.Next(hz) * 0.45f;
        out[i] = raw * float(env);
    }
    FadeEnds(out, 0, 0.01);
    return out;
}

// Little high glints scattered over a stretch of time, thinning out towards its end.
Mono Sparkle(Rng& rng, double seconds, int count, double lowHz, double highHz) {
    Mono out(Frames(seconds + 0.3));
    for (int k = 0; k < count; ++k) {
        // The exponent pulls the draws towards the start: 0.5 becomes 0.38, so about half the
        // glints fall in the first 38 % of the time.
        const double at = seconds * std::pow(rng.Uniform(), 1.4);
        // Interpolates by ratio, not difference, so each octave is as likely as the next: a draw
        // of 0.5 between 3000 and 7000 gives about 4583 Hz.
        const double hz = lowHz * std::pow(highHz / lowHz, rng.Uniform());
        // A glint can last up to 0.42 s and so outrun the 0.3 s margin; Add then lengthens the
        // buffer.
        Add(out, Frames(at), Ping(hz, 0.03 + 0.04 * rng.Uniform()), 0.3 + 0.4 * rng.Uniform());
    }
    return out;
}

// Filtered noise whose band sweeps from one frequency to another: air rushing past.
Mono Whoosh(Rng& rng, double seconds, double fromHz, double toHz, double q) {
    Mono out(Frames(seconds));
    Svf band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = double(i) / double(out.size());
        const double hz = fromHz * std::pow(toHz / fromHz, x);
        // Peaks where x to the power 0.6 is one half, about 31 % of the way in, for a quick rise
        // and a longer fall. It starts at zero and ends close to it, so no separate fade is
        // needed.
        const double env = std::sin(kPi * std::pow(x, 0.6));
        out[i] = band.Band(float(rng.Bipolar()), hz, q) * float(env);
    }
    return out;
}

Mono WithReverb(const Mono& dry, double size, double mix, double tail) {
    Mono wet = Reverb(dry, size, 0.5, mix, tail);
    // The fade is never longer than the added tail, so it leaves the dry sound's own stretch
    // alone: a 0.25 s tail is faded over 0.25 s.
    FadeEnds(wet, 0, std::min(0.3, tail));
    return wet;
}

}  // namespace

Mono ButtonClick() {
    Rng rng(11);
    Mono out(Frames(0.08));
    Svf high;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double tick = high.High(float(rng.Bipolar()), 2500) * ExpDecay(t, 0.0012);
        const double tone = std::sin(2 * kPi * 1650 * t) * ExpDecay(t, 0.011) +
                            0.4 * std::sin(2 * kPi * 2480 * t) * ExpDecay(t, 0.006);
        const double body = 0.35 * std::sin(2 * kPi * 320 * t) * ExpDecay(t, 0.018);
        out[i] = float(0.8 * tick + 0.6 * tone + body);
    }
    // The opening fade is only 13 frames, enough to start at zero without blunting a tick that
    // decays in 1.2 ms.
    FadeEnds(out, 0.0003, 0.01);
    Normalize(out, 0.5);
    return out;
}

Mono CountdownBeep() {
    Mono out = Lead(LeadStyle::Chip, NoteHz(81), 0.13);
    // The sine ping doubles the lead's note 81, which is 880 Hz; CountdownGo leads with 93, an
    // octave higher.
    Add(out, 0, Ping(NoteHz(81), 0.08), 0.5);
    out = WithReverb(out, 0.3, 0.15, 0.25);
    Normalize(out, 0.6);
    return out;
}

Mono CountdownGo() {
    Mono out = Lead(LeadStyle::Chip, NoteHz(93), 0.42);
    Add(out, 0, Lead(LeadStyle::Square, NoteHz(86), 0.42), 0.6);  // a fifth below: brighter
    Add(out, 0, Bell(NoteHz(93), 0.3, 2, 1.2), 0.4);
    out = WithReverb(out, 0.5, 0.2, 0.5);
    Normalize(out, 0.7);
    return out;
}

Mono CoinsPickup() {
    Mono out = WithReverb(CoinDing(83, 0.12), 0.4, 0.18, 0.4);
    Normalize(out, 0.6);
    return out;
}

Mono CoinChime() {
    Mono out = Bell(NoteHz(88), 0.22, 2, 1.4);
    Add(out, Frames(0.05), Bell(NoteHz(95), 0.28, 2, 1.1), 0.8);
    out = WithReverb(out, 0.35, 0.15, 0.3);
    Normalize(out, 0.55);
    return out;
}

Mono CoinsSpread() {
    Rng rng(23);
    // These notes form a major pentatonic scale, so random picks can ring over one another without
    // clashing.
    constexpr std::array<int, 6> notes{84, 86, 88, 91, 93, 96};
    Mono out(Frames(2.2));
    Add(out, 0, Whoosh(rng, 0.45, 400, 3200, 1.2), 0.5);
    constexpr int coins = 16;
    for (int k = 0; k < coins; ++k) {
        // The exponent widens the gaps from about 20 ms after the first coin to about 110 ms
        // before the last, with up to 20 ms of jitter on top.
        const double at = 1.25 * std::pow(double(k) / coins, 1.5) + 0.02 * rng.Uniform();
        const double gain = 1 - 0.5 * double(k) / coins;
        Add(out, Frames(at), CoinDing(notes[std::size_t(rng.Below(int(notes.size())))], 0.08),
            gain);
    }
    out = WithReverb(out, 0.5, 0.2, 0.5);
    Normalize(out, 0.7);
    return out;
}

Mono MagnetPickup() {
    Rng rng(31);
    Mono out(Frames(0.85));
    Osc saw(Wave::Saw), sine(Wave::Sine);
    Svf tone, zing;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double rise = std::min(t / 0.4, 1.0);
        const double hz = 180 * std::pow(4.0, rise);
        const double wobbleHz = 22 - 14 * rise;
        // The gain swings between 0.4 and 1, so the hum pulses without dropping out.
        const double wobble = 1 - 0.6 * (0.5 + 0.5 * std::sin(2 * kPi * wobbleHz * t));
        // The level holds until 0.45 s, just after the pitch stops rising at 0.4 s, and is down to
        // about 2 % when the buffer ends; the fade removes the rest.
        const double env = std::min(1.0, t / 0.01) * (t < 0.45 ? 1.0 : ExpDecay(t - 0.45, 0.1));
        const double hum = tone.Low(saw.Next(hz), 2500, 0.9) * 0.6 + sine.Next(hz * 0.5) * 0.5;
        const double sweep =
            zing.Band(float(rng.Bipolar()), 600 * std::pow(8.0, std::min(t / 0.35, 1.0)), 8);
        out[i] = float((hum * wobble + sweep * 1.5) * env);
    }
    FadeEnds(out, 0, 0.02);
    out = WithReverb(out, 0.4, 0.15, 0.3);
    Normalize(out, 0.6);
    return out;
}

Mono GiftPickup() {
    Rng rng(37);
    Mono out(Frames(1.3));
    constexpr std::array<int, 4> arpeggio{84, 88, 91, 96};
    for (std::size_t k = 0; k < arpeggio.size(); ++k) {
        Add(out, Frames(0.06 * double(k)), Bell(NoteHz(arpeggio[k]), 0.3, 2, 1.0), 0.7);
        Add(out, Frames(0.06 * double(k)), Pluck(rng, NoteHz(arpeggio[k] - 12), 0.4, 0.6), 0.35);
    }
    Add(out, Frames(0.24), Bell(NoteHz(100), 0.5, 3.5, 0.8), 0.35);
    Add(out, Frames(0.2), Sparkle(rng, 0.7, 14, 3000, 7000), 0.35);
    out = WithReverb(out, 0.55, 0.25, 0.5);
    Normalize(out, 0.65);
    return out;
}

Mono BottlePickup() {
    Mono out(Frames(0.75));
    // Glass: partials that are not harmonics of one another.
    constexpr std::array<std::pair<double, double>, 3> partials{
        {{2650, 0.18}, {4180, 0.11}, {5900, 0.07}}};
    for (auto [hz, decay] : partials) Add(out, 0, Ping(hz, decay, 0.0005), 0.5);
    // The cork: a fast falling pop, then bubbles rising.
    Mono pop(Frames(0.05));
    double phase = 0;
    for (std::size_t i = 0; i < pop.size(); ++i) {
        const double t = Seconds(i);
        // The phase is summed frame by frame because the pitch keeps changing; the current pitch
        // times t would give the wrong sweep. Here it falls from 900 towards 250 Hz.
        phase += (250 + 650 * ExpDecay(t, 0.01)) / kRate;
        pop[i] = float(std::sin(2 * kPi * phase) * ExpDecay(t, 0.012));
    }
    FadeEnds(pop, 0.001, 0.015);
    Add(out, Frames(0.05), pop, 0.8);
    // Each bubble lasts 0.07 s, so the one at 0.12 s ends as the next begins at 0.19 s, and none
    // overlap.
    for (double at : {0.12, 0.19, 0.27}) {
        Mono bubble(Frames(0.07));
        phase = 0;
        for (std::size_t i = 0; i < bubble.size(); ++i) {
            const double x = double(i) / double(bubble.size());
            phase += (350 * std::pow(2.6, x)) / kRate;
            // The half-sine arch begins and ends at silence, so a bubble needs no fade while its
            // pitch climbs from 350 to 910 Hz.
            bubble[i] = float(std::sin(2 * kPi * phase) * std::sin(kPi * x));
        }
        Add(out, Frames(at), bubble, 0.45);
    }
    out = WithReverb(out, 0.3, 0.15, 0.25);
    Normalize(out, 0.6);
    return out;
}

Mono NosCollection() {
    Rng rng(41);
    Mono out(Frames(1.1));
    Svf hiss, body;
    Osc saw(Wave::Saw), square(Wave::Square);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        const double air =
            hiss.High(float(rng.Bipolar()), 3000) * std::min(1.0, t / 0.005) * ExpDecay(t, 0.22);
        const double rise = std::min(t / 0.5, 1.0);
        // The pitch triples from 220 to 660 Hz in half a second while the low-pass below opens
        // tenfold, from 400 to 4000 Hz.
        const double hz = 220 * std::pow(3.0, rise);
        const double charge = body.Low(float(saw.Next(hz) * 0.6 + square.Next(hz * 1.5) * 0.3),
                                       400 * std::pow(10.0, rise), 1.5) *
                              std::min(1.0, t / 0.05) * (t < 0.5 ? 1.0 : ExpDecay(t - 0.5, 0.06));
        out[i] = float(0.8 * air + 0.7 * charge);
    }
    // Both bells strike at 0.5 s, the moment the charge stops rising and starts to die away.
    Add(out, Frames(0.5), Bell(NoteHz(93), 0.35, 2, 1.2), 0.6);
    Add(out, Frames(0.5), Bell(NoteHz(100), 0.3, 2, 0.8), 0.3);
    out = WithReverb(out, 0.45, 0.18, 0.4);
    Normalize(out, 0.7);
    return out;
}

Mono Checkpoint() {
    Rng rng(43);
    Mono out(Frames(1.4));
    Add(out, 0, Bell(NoteHz(79), 0.4, 2, 1.3), 0.7);
    Add(out, Frames(0.11), Bell(NoteHz(86), 0.5, 2, 1.1), 0.6);
    Add(out, Frames(0.11), Bell(NoteHz(91), 0.55, 2, 0.9), 0.5);
    Add(out, 0, Whoosh(rng, 0.3, 800, 4000, 0.9), 0.25);
    out = WithReverb(out, 0.55, 0.22, 0.5);
    Normalize(out, 0.65);
    return out;
}

Mono LevelComplete() {
    Rng rng(47);
    Mono out(Frames(3.4));
    struct Note {
        double at, note, gate;
    };
    // A rising call, a held answer over its chord, and a final bright chord.
    constexpr std::array<Note, 4> call{
        {{0, 67, 0.11}, {0.15, 72, 0.11}, {0.30, 76, 0.11}, {0.45, 79, 0.85}}};
    // The first three gates of 0.11 s end 40 ms before the next note; the fourth is held to 1.3 s,
    // clear of the final chord at 1.45 s.
    for (const Note& n : call)
        Add(out, Frames(n.at), Lead(LeadStyle::Brass, NoteHz(n.note), n.gate), 0.7);
    for (double note : {60.0, 64.0, 67.0})
        Add(out, Frames(0.45), Lead(LeadStyle::Brass, NoteHz(note), 0.85, 0.7), 0.35);
    for (double note : {72.0, 76.0, 79.0, 84.0})
        Add(out, Frames(1.45), Lead(LeadStyle::Brass, NoteHz(note), 1.1), 0.4);
    for (double note : {48.0, 60.0})
        Add(out, Frames(1.45), Bass(BassStyle::Saw, NoteHz(note), 1.1), 0.4);
    // A snare roll into the held note, then hits on the two chords.
    for (int k = 0; k < 6; ++k) Add(out, Frames(0.075 * k), Snare(rng, 200, 0.06), 0.15 + 0.05 * k);
    // The roll's six hits are 75 ms apart and the last falls at 0.375 s, so the accent at 0.45 s
    // arrives exactly one step later.
    for (double at : {0.45, 1.45}) {
        Add(out, Frames(at), Kick(1, 0.3), 0.7);
        Add(out, Frames(at), Cymbal(rng, 0.9), 0.35);
    }
    Add(out, Frames(1.45), Sparkle(rng, 1.2, 18, 2500, 6500), 0.25);
    out = WithReverb(out, 0.65, 0.28, 0.8);
    Normalize(out, 0.8);
    return out;
}

Mono RewardJingle() {
    Rng rng(53);
    Mono out(Frames(2.4));
    constexpr std::array<int, 8> run{84, 86, 88, 91, 93, 96, 98, 100};
    // Eight bells 45 ms apart put the last at 0.315 s, leaving a short breath before the chord at
    // 0.4 s.
    for (std::size_t k = 0; k < run.size(); ++k)
        Add(out, Frames(0.045 * double(k)), Bell(NoteHz(run[k]), 0.18, 2, 1.0), 0.5);
    for (int note : {84, 88, 91, 96}) {
        Add(out, Frames(0.4), Bell(NoteHz(note), 0.8, 3.5, 1.2), 0.35);
        Add(out, Frames(0.4), Pad(NoteHz(note - 12), 0.9, 1.2), 0.35);
    }
    Add(out, Frames(0.35), Sparkle(rng, 1.3, 26, 2500, 8000), 0.4);
    Add(out, 0, Whoosh(rng, 0.5, 500, 5000, 1.0), 0.2);
    out = WithReverb(out, 0.7, 0.3, 0.7);
    Normalize(out, 0.75);
    return out;
}

}  // namespace synth
