#include "tools/synth/Tracks.h"

namespace synth {

// Relaxed and warm: pads, a bell arpeggio and a half-time beat under the menus.
TrackStyle MenuMusic() {
    TrackStyle s;
    s.bpm = 96;
    s.bars = 16;
    s.key = 53;  // F
    s.scale = Scale::Major;
    s.progression = {0, 5, 3, 4};
    s.kick = "x.........x.....";
    s.snare = "........x.......";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.bass = BassStyle::Sub;
    s.bassLine = "r-------r---f---";
    s.leadSound = LeadStyle::Square;
    s.leadGain = 0.32;
    s.chords = ChordSound::Pad;
    s.chordGain = 0.3;
    s.arp = ArpSound::Bell;
    s.arpStep = 2;
    s.arpGain = 0.22;
    s.reverb = 0.35;
    s.echo = 0.3;
    s.seed = 101;
    return s;
}

// Four to the floor for the dance at the finish line: off-beat bass, claps, pumping stabs.
TrackStyle DanceMusic() {
    TrackStyle s;
    s.bpm = 126;
    s.bars = 20;
    s.key = 57;  // A
    s.scale = Scale::Minor;
    s.progression = {0, 5, 2, 6};
    s.kick = "X...x...X...x...";
    s.snare = "................";
    s.clap = "....x.......x...";
    s.hat = "..x...x...x...x.";
    s.openHat = "..x...x...x...x.";
    s.bass = BassStyle::Saw;
    s.bassLine = "..r-..r-..r-..o-";
    s.leadSound = LeadStyle::Saw;
    s.leadGain = 0.38;
    s.chords = ChordSound::Stab;
    s.chordRhythm = "..x..x....x..x..";
    s.chordGain = 0.3;
    s.arp = ArpSound::Pluck;
    s.arpGain = 0.18;
    s.pump = 0.55;
    s.seed = 202;
    return s;
}

// Bright and bouncy for the first mode: square waves and a quick arpeggio.
TrackStyle RookieChiptune() {
    TrackStyle s;
    s.bpm = 150;
    s.bars = 20;
    s.key = 60;  // C
    s.scale = Scale::Major;
    s.progression = {0, 4, 5, 3};
    s.kick = "x.......x.x.....";
    s.snare = "....x.......x...";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.bass = BassStyle::Square;
    s.bassLine = "r.o.r.o.r.o.f.o.";
    s.leadSound = LeadStyle::Chip;
    s.leadGain = 0.45;
    s.chords = ChordSound::Pluck;
    s.chordRhythm = "x.....x.....x...";
    s.chordGain = 0.18;
    s.arp = ArpSound::Chip;
    s.arpStep = 1;
    s.arpGain = 0.12;
    s.reverb = 0.15;
    s.echo = 0.15;
    s.echoBeats = 0.5;
    s.seed = 303;
    return s;
}

// A laid-back, swung groove: plucked bass and clipped chords.
TrackStyle RookieFunk() {
    TrackStyle s;
    s.bpm = 112;
    s.bars = 16;
    s.key = 52;  // E
    s.scale = Scale::Dorian;
    s.progression = {0, 3, 0, 6};
    s.kick = "x..x......x..x..";
    s.snare = "....x..x....x...";
    s.hat = "xxxxxxxxxxxxxxxx";
    s.openHat = ".......x.......x";
    s.bass = BassStyle::Pluck;
    s.bassLine = "R..r..o.r.R..fb.";
    s.leadSound = LeadStyle::Saw;
    s.leadGain = 0.34;
    s.chords = ChordSound::Pluck;
    s.chordRhythm = "..x..x.x..x...x.";
    s.chordGain = 0.22;
    s.swing = 0.18;
    s.reverb = 0.2;
    s.echo = 0.25;
    s.seed = 404;
    return s;
}

// Fast breakbeat: a rolling sub bass under a bell arpeggio.
TrackStyle RookieBreaks() {
    TrackStyle s;
    s.bpm = 172;
    s.bars = 24;
    s.key = 59;  // B
    s.scale = Scale::Minor;
    s.progression = {0, 0, 5, 3, 4, 4};
    s.kick = "x.........x.....";
    s.snare = "....X.......X..x";
    s.hat = "x.x.x.xxx.x.x.x.";
    s.openHat = "......x.........";
    s.bass = BassStyle::Sub;
    s.bassLine = "r-------..r-f---";
    s.leadSound = LeadStyle::Square;
    s.leadOctave = 1;
    s.leadGain = 0.3;
    s.chords = ChordSound::Pad;
    s.chordGain = 0.26;
    s.arp = ArpSound::Bell;
    s.arpStep = 2;
    s.arpGain = 0.2;
    s.reverb = 0.3;
    s.seed = 505;
    return s;
}

// Heavy and mechanical for the second mode: a driving saw bass in a dark mode.
TrackStyle StormIndustrial() {
    TrackStyle s;
    s.bpm = 135;
    s.bars = 20;
    s.key = 50;  // D
    s.scale = Scale::Phrygian;
    s.progression = {0, 1, 0, 6};
    s.kick = "X...x...X...x.x.";
    s.snare = "....X.......X...";
    s.clap = "....x.......x...";
    s.hat = "xxXxxxXxxxXxxxXx";
    s.bass = BassStyle::Saw;
    s.bassLine = "RrrrrrrrRrrroroR";
    s.leadSound = LeadStyle::Brass;
    s.leadOctave = 1;
    s.leadGain = 0.36;
    s.chords = ChordSound::Stab;
    s.chordRhythm = "x.....x.........";
    s.chordGain = 0.28;
    s.pump = 0.25;
    s.reverb = 0.2;
    s.echo = 0.15;
    s.seed = 606;
    return s;
}

// Night-drive synths: big snare, pulsing bass, a plucked arpeggio.
TrackStyle StormSynthwave() {
    TrackStyle s;
    s.bpm = 104;
    s.bars = 16;
    s.key = 53;  // F
    s.scale = Scale::Minor;
    s.progression = {0, 3, 5, 4};
    s.kick = "x.......x.......";
    s.snare = "....X.......X...";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.bass = BassStyle::Saw;
    s.bassLine = "r.r.r.r.r.r.r.o.";
    s.leadSound = LeadStyle::Saw;
    s.leadGain = 0.36;
    s.chords = ChordSound::Pad;
    s.chordGain = 0.3;
    s.arp = ArpSound::Pluck;
    s.arpGain = 0.2;
    s.reverb = 0.4;
    s.echo = 0.3;
    s.seed = 707;
    return s;
}

// Acid techno: a squelching resonant bass line with accents.
TrackStyle StormAcid() {
    TrackStyle s;
    s.bpm = 145;
    s.bars = 20;
    s.key = 55;  // G
    s.scale = Scale::HarmonicMinor;
    s.progression = {0, 0, 5, 4};
    s.kick = "X...x...X...x...";
    s.snare = "................";
    s.clap = "....x.......x...";
    s.hat = "..x...x...x...x.";
    s.openHat = "..x...x...x...x.";
    s.bass = BassStyle::Acid;
    s.bassLine = "RroR.rbrR.orRfro";
    s.leadSound = LeadStyle::Square;
    s.leadGain = 0.26;
    s.chords = ChordSound::Stab;
    s.chordRhythm = "x.......x.....x.";
    s.chordGain = 0.2;
    s.pump = 0.35;
    s.reverb = 0.2;
    s.echo = 0.3;
    s.seed = 808;
    return s;
}

}  // namespace synth
