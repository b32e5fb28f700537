#pragma once

#include <cstdint>

#include "tools/synth/Dsp.h"

// Single notes and hits, each returned as its own mono buffer from its first sample to the
// end of its release, so the sequencer can place them anywhere and the effects reuse them.
namespace synth {

// Drums.
Mono Kick(double punch = 1, double decaySeconds = 0.35);
Mono Snare(Rng& rng, double toneHz = 185, double decaySeconds = 0.18);
Mono Clap(Rng& rng);
Mono Hat(Rng& rng, double decaySeconds);  // 0.04 closed, 0.25 open
Mono Tom(double hz, double decaySeconds = 0.3);
Mono Cymbal(Rng& rng, double decaySeconds);

// Pitched instruments; gate is how long the key is held.
enum class BassStyle { Sub, Saw, Acid, Square, Pluck };
Mono Bass(BassStyle style, double hz, double gate, double accent = 0);
enum class LeadStyle { Square, Saw, Brass, Chip };
Mono Lead(LeadStyle style, double hz, double gate, double brightness = 1);
// A plucked string (Karplus-Strong): a noise burst ringing down a tuned delay line.
Mono Pluck(Rng& rng, double hz, double decaySeconds, double brightness = 0.5);
// Two-operator FM: modulator at ratio x the carrier; a ratio that is not whole sounds like a
// bell or glass.
Mono Bell(double hz, double decaySeconds, double ratio = 3.5, double index = 2.5);
// Detuned saws, slowly swelling; several voices make a chord.
Mono Pad(double hz, double gate, double brightness = 1);
// A short saw chord hit, as dance tracks use.
Mono Stab(double hz, double gate);

}  // namespace synth
