#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Dsp.h"
#include "tools/synth/Instruments.h"

// A small sequencer: a track is a style (tempo, key, chords, drum and bass patterns, the
// instruments) that is arranged into four sections over its bars and rendered as one
// seamless stereo loop: whatever rings past the last bar is folded back onto the first, and
// the echo and reverb are run round the loop twice so their tails cross the seam too.
namespace synth {

enum class Scale { Major, Minor, Dorian, Phrygian, HarmonicMinor };
enum class ChordSound { Pad, Stab, Pluck, Bell };
enum class ArpSound { None, Pluck, Bell, Chip };

struct TrackStyle {
    double bpm = 120;
    int bars = 16;  // a multiple of 4: the four sections have equal length
    int key = 57;   // note number of the tonic; bass plays an octave below
    Scale scale = Scale::Minor;
    std::vector<int> progression;  // scale degree (0 = tonic) of each bar's chord, repeating

    // One character per sixteenth of a bar: 'x' a hit, 'X' an accented one, '.' nothing.
    const char* kick = "x...x...x...x...";
    const char* snare = "....x.......x...";
    const char* clap = "................";
    const char* hat = "..x...x...x...x.";
    const char* openHat = "................";

    // The bass: 'r' root, 'o' octave above, 'f' fifth, 'b' the chord's third, '.' rest;
    // capitals are accented. A note lasts until the next sixteenth that is not '-'.
    BassStyle bass = BassStyle::Saw;
    const char* bassLine = "r.r.r.r.r.r.r.r.";

    bool lead = true;
    LeadStyle leadSound = LeadStyle::Saw;
    int leadOctave = 1;  // octaves above the key
    double leadGain = 0.5;

    ChordSound chords = ChordSound::Pad;
    const char* chordRhythm = "x...............";  // stabs and plucks; pads hold the bar
    double chordGain = 0.35;

    ArpSound arp = ArpSound::None;
    int arpStep = 1;  // sixteenths per arpeggio note
    double arpGain = 0.25;

    double swing = 0;  // how late the off sixteenths fall, as a fraction of a sixteenth
    double pump = 0;   // how deeply the kick ducks the chords, bass and arpeggio (0..1)
    double reverb = 0.25;
    double echo = 0.2;
    double echoBeats = 0.75;
    std::uint64_t seed = 1;
};

// Bars x 4 beats at the tempo, exactly; the loop joins its own start without a click.
Stereo RenderTrack(const TrackStyle& style);

}  // namespace synth
