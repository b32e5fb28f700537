/*
 * Renders a whole track from a TrackStyle as a stereo loop whose end runs into its beginning.
 * RenderTrack builds a Song, which prepares the drum hits and two melody phrases, then lets the
 * drum, bass, chord, arpeggio and melody writers add each bar to shared buses. Dry sound goes to a
 * drum bus or a music bus, with scaled copies on reverb and echo sends, and the mix step folds,
 * ducks, combines and levels them. One random stream, seeded by the style, serves all the writers,
 * so changing the number or order of draws alters everything after it.
 */
#include "tools/synth/Music.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace synth {
namespace {

constexpr int kSteps = 16;          // sixteenths per bar
constexpr double kTailSeconds = 6;  // longest ring-out past the loop's end

// The tables are static because Song keeps a reference to the returned array. Minor leaves the
// switch and shares the final return, which also catches an unlisted value.
const std::array<int, 7>& Steps(Scale scale) {
    static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11};
    static const std::array<int, 7> minor{0, 2, 3, 5, 7, 8, 10};
    static const std::array<int, 7> dorian{0, 2, 3, 5, 7, 9, 10};
    static const std::array<int, 7> phrygian{0, 1, 3, 5, 7, 8, 10};
    static const std::array<int, 7> harmonicMinor{0, 2, 3, 5, 7, 8, 11};
    switch (scale) {
        case Scale::Major:
            return major;
        case Scale::Dorian:
            return dorian;
        case Scale::Phrygian:
            return phrygian;
        case Scale::HarmonicMinor:
            return harmonicMinor;
        case Scale::Minor:
            break;
    }
    return minor;
}

// One note of a melody, relative to the chord of the bar it falls in, so a phrase fits
// whichever chord it is played over.
struct PhraseNote {
    int step;    // sixteenth from the phrase's start (two bars)
    int length;  // in sixteenths
    int degree;  // scale steps above the chord's root
};
using Phrase = std::vector<PhraseNote>;

// Where a melody may place its notes over two bars: 'x' starts a note, '-' holds it.
constexpr std::array<const char*, 6> kRhythms{
    "x-x-x--x-x--x---x-x-x--x-x-x----", "x---x-x-x---x-x-x--xx-x-x---x---",
    "x-xx-x--x-x-x---x-xx-x--x--x----", "x--x--x-x-x-x---x--x--x-x-------",
    "--x-x-xxx---x-x---x-x-xxx-x-x---", "x-x---x-x-x---x-x-x---x-x--x----"};

// Composes and mixes one track. It keeps a reference to the style, which must outlive it.
// Rendering appends to the drum variants and adds into the buses, so each object is meant for a
// single Render call.
class Song {
public:
    explicit Song(const TrackStyle& style)
        : s_(style),
          steps_(Steps(style.scale)),
          stepSeconds_(60.0 / style.bpm / 4),
          length_(Frames(style.bars * kSteps * stepSeconds_)),
          drums_(length_ + Frames(kTailSeconds)),
          music_(drums_.size()),
          reverbSend_(drums_.size()),
          echoSend_(drums_.size()),
          rng_(style.seed) {}

    // The order matters: Pick needs filled variant lists and Melody needs both phrases, so these
    // are made before the first bar. The order of the writers within a bar also fixes which random
    // draws each one gets.
    Stereo Render() {
        PrepareDrums();
        phraseA_ = MakePhrase();
        phraseB_ = MakePhrase();
        for (int bar = 0; bar < s_.bars; ++bar) {
            Drums(bar);
            Bass(bar);
            Chords(bar);
            Arpeggio(bar);
            Melody(bar);
        }
        return Mix();
    }

private:
    // The track is split into four equal sections, 0 to 3: sixteen bars give four bars each. This
    // needs a bar count of at least four, or the division is by zero, and a multiple of four to
    // stay within 0 to 3.
    int Section(int bar) const { return bar / (s_.bars / 4); }
    int BarInSection(int bar) const { return bar % (s_.bars / 4); }
    bool Breakdown(int bar) const { return Section(bar) == 2 && BarInSection(bar) == 0; }
    int ChordDegree(int bar) const {
        return s_.progression.empty() ? 0
                                      : s_.progression[std::size_t(bar) % s_.progression.size()];
    }

    // The note number of a scale degree counted from the tonic (any integer).
    int Note(int degree) const {
        // Rounds down for negative degrees too, where plain division would round towards zero and
        // leave a negative table index. Degree -1 gives octave -1 and index 6, the seventh just
        // below the tonic.
        const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        return s_.key + steps_[std::size_t(degree - 7 * octave)] + 12 * octave;
    }

    std::size_t At(int bar, double step) const {
        // Swing delays the odd sixteenths by a fraction of a step. At 120 bpm a step is 0.125 s,
        // so with swing 0.2, bar 1 step 3 falls at (16 + 3.2) * 0.125 = 2.4 s.
        const double late = (int(step) % 2 == 1) ? s_.swing : 0;
        return Frames((bar * kSteps + step + late) * stepSeconds_);
    }

    void Place(Stereo& bus, std::size_t at, const Mono& note, double gain, double pan,
               double reverb, double echo) {
        // The sends are scaled by the note's gain as well, so a quieter note also gets
        // proportionally less reverb and echo.
        AddPanned(bus, at, note, gain, pan);
        if (reverb > 0) AddPanned(reverbSend_, at, note, gain * reverb, pan);
        if (echo > 0) AddPanned(echoSend_, at, note, gain * echo, pan);
    }

    // Velocity varies a little, as a drummer's does.
    double Human() { return 0.9 + 0.1 * rng_.Uniform(); }

    // The drums are rendered once and reused for every hit. Snares and hats get three takes each,
    // with different noise, so that repeated strokes are not identical.
    void PrepareDrums() {
        kick_ = Kick(1, 0.32);
        for (int k = 0; k < 3; ++k) {
            snares_.push_back(Snare(rng_, 185 + 10 * k, 0.17));
            hats_.push_back(Hat(rng_, 0.035));
        }
        clap_ = Clap(rng_);
        openHat_ = Hat(rng_, 0.22);
        crash_ = Cymbal(rng_, 1.6);
        toms_ = {Tom(NoteHz(s_.key - 5)), Tom(NoteHz(s_.key - 10)), Tom(NoteHz(s_.key - 15))};
    }

    // The list must not be empty. Each call uses up one random draw.
    const Mono& Pick(const std::vector<Mono>& variants) {
        return variants[std::size_t(rng_.Below(int(variants.size())))];
    }

    void Drums(int bar) {
        const bool lastBar = bar == s_.bars - 1;
        const int section = Section(bar);
        // A crash opens each section except the second.
        if (BarInSection(bar) == 0 && section != 1)
            Place(drums_, At(bar, 0), crash_, 0.35, -0.35, 0.4, 0);
        for (int step = 0; step < kSteps; ++step) {
            const std::size_t at = At(bar, step);
            // The last four steps of the track become a fill. Only the kick on step 12 may still
            // sound; the continue below skips the written snare, clap and hat patterns.
            const bool fill = lastBar && step >= 12;
            if (s_.kick[step] != '.' && !Breakdown(bar) && !(fill && step > 12))
                Place(drums_, at, kick_, (s_.kick[step] == 'X' ? 1.0 : 0.85) * Human(), 0, 0, 0);
            if (fill) {
                // A roll into the loop's return: snares rising, toms falling.
                Place(drums_, at, Pick(snares_), (0.35 + 0.12 * (step - 12)) * Human(), 0.05, 0.3,
                      0);
                // The three toms cover four steps, so the lowest plays twice while the pan keeps
                // moving from left to right.
                Place(drums_, at, toms_[std::size_t(std::min(step - 12, 2))], 0.35,
                      -0.4 + 0.4 * (step - 12), 0.2, 0);
                continue;
            }
            if (s_.snare[step] != '.')
                Place(drums_, at, Pick(snares_), (s_.snare[step] == 'X' ? 0.75 : 0.55) * Human(),
                      0.05, 0.3, 0);
            if (s_.clap[step] != '.') Place(drums_, at, clap_, 0.45 * Human(), -0.1, 0.35, 0);
            // The last section fills the empty odd steps with quiet hats, which lifts the energy
            // without changing the written pattern.
            const bool busy = section == 3 && step % 2 == 1 && s_.hat[step] == '.';
            if (s_.hat[step] != '.' || busy)
                Place(drums_, at, Pick(hats_),
                      (busy                  ? 0.12
                       : s_.hat[step] == 'X' ? 0.3
                                             : 0.22) *
                          Human(),
                      0.3, 0.05, 0);
            if (s_.openHat[step] != '.' && section != 0)
                Place(drums_, at, openHat_, 0.2 * Human(), -0.25, 0.1, 0);
        }
    }

    int BassNote(int bar, char code) const {
        // A lower-case 'b' takes the chord's third from the scale, so it comes out major or minor
        // as the chord needs, while 'f' is a fixed seven semitones. The root is capped at key - 5:
        // with key 45 in major, degree 4 gives 52 - 12 = 40 and stays, but degree 5 gives 42 and
        // drops to 30.
        const int degree = ChordDegree(bar);
        int root = Note(degree) - 12;
        while (root > s_.key - 5) root -= 12;  // keep the bass low, whatever the chord
        switch (code) {
            case 'o':
                return root + 12;
            case 'f':
                return root + 7;
            case 'b':
                return root + (Note(degree + 2) - Note(degree));
            default:
                return root;
        }
    }

    void Bass(int bar) {
        for (int step = 0; step < kSteps; ++step) {
            const char c = s_.bassLine[step];
            // A '-' belongs to the note before it, which has already counted it below. A hold
            // cannot cross the bar line, so a '-' at the start of a bar is silent.
            if (c == '.' || c == '-') continue;
            if (Breakdown(bar) && step > 0) break;  // the breakdown holds one note
            int length = 1;
            while (step + length < kSteps && s_.bassLine[step + length] == '-') ++length;
            // The breakdown's note lasts the whole bar whatever its written length. If step 0 is a
            // rest, the breakdown has no bass.
            if (Breakdown(bar)) length = kSteps;
            const bool accent = c >= 'A' && c <= 'Z';
            // Capitals mark accents; lowering the letter lets BassNote read one set of codes, so
            // 'O' is an accented 'o'.
            const char code = char(accent ? c - 'A' + 'a' : c);
            // The synth:: prefix is needed because the member function Bass hides the instrument
            // of the same name.
            Mono note = synth::Bass(s_.bass, NoteHz(BassNote(bar, code)),
                                    length * stepSeconds_ * 0.9, accent ? 1 : 0.2);
            Place(music_, At(bar, step), note, (accent ? 0.62 : 0.5) * Human(), 0, 0.04, 0);
        }
    }

    std::vector<int> ChordNotes(int bar) const {
        std::vector<int> notes;
        // Stacks every other scale degree into a triad, then folds each note into key - 2 to key +
        // 11, so chords change with small movements. With key 60 in major, degree 4 gives 67, 71,
        // 74, which becomes 62, 67, 71.
        for (int k : {0, 2, 4}) {
            int n = Note(ChordDegree(bar) + k);
            while (n >= s_.key + 12) n -= 12;  // voice the chord around the tonic
            while (n < s_.key - 2) n += 12;
            notes.push_back(n);
        }
        // Folding can break the order. Chords pans by position and Arpeggio climbs from the front
        // note, so both rely on the sort.
        std::sort(notes.begin(), notes.end());
        return notes;
    }

    void Chords(int bar) {
        const std::vector<int> notes = ChordNotes(bar);
        const double barSeconds = kSteps * stepSeconds_;
        for (std::size_t k = 0; k < notes.size(); ++k) {
            const double pan = -0.35 + 0.35 * double(k);
            const double hz = NoteHz(notes[k]);
            if (s_.chords == ChordSound::Pad) {
                // A pad is one long note per bar and ignores chordRhythm; its release overlaps the
                // next bar's chord.
                Place(music_, At(bar, 0), Pad(hz, barSeconds * 0.97, 1), s_.chordGain, pan, 0.5, 0);
                continue;
            }
            for (int step = 0; step < kSteps; ++step) {
                if (s_.chordRhythm[step] == '.') continue;
                if (Breakdown(bar) && step > 0) break;
                Mono hit;
                switch (s_.chords) {
                    case ChordSound::Stab:
                        hit = Stab(hz, stepSeconds_ * 1.5);
                        break;
                    case ChordSound::Pluck:
                        hit = Pluck(rng_, hz, 0.7, 0.45);
                        break;
                    default:
                        hit = Bell(hz, 0.6, 3.5, 1.3);
                        break;
                }
                Place(music_, At(bar, step), hit, s_.chordGain * Human(), pan, 0.4, 0.15);
            }
        }
    }

    void Arpeggio(int bar) {
        if (s_.arp == ArpSound::None || Section(bar) == 0) return;
        std::vector<int> notes = ChordNotes(bar);
        // The root position may have been inverted, so the fourth note is the octave of the lowest
        // voice, not necessarily of the chord's root.
        notes.push_back(notes.front() + 12);
        // The count restarts with each bar, so each bar begins on the lowest note. An arpStep of 2
        // gives eight notes, twice through the four. It must be positive, or the loop does not
        // end.
        for (int step = 0, k = 0; step < kSteps; step += s_.arpStep, ++k) {
            const double hz = NoteHz(notes[std::size_t(k) % notes.size()] + 12);
            Mono note;
            switch (s_.arp) {
                case ArpSound::Pluck:
                    note = Pluck(rng_, hz, 0.35, 0.6);
                    break;
                case ArpSound::Bell:
                    note = Bell(hz, 0.22, 2, 1.0);
                    break;
                default:
                    note = Lead(LeadStyle::Chip, hz, stepSeconds_ * s_.arpStep * 0.6);
                    break;
            }
            Place(music_, At(bar, step), note, s_.arpGain * Human(), k % 2 ? 0.4 : -0.4, 0.3, 0.3);
        }
    }

    Phrase MakePhrase() {
        const char* rhythm = kRhythms[std::size_t(rng_.Below(int(kRhythms.size())))];
        const int total = int(std::strlen(rhythm));
        Phrase phrase;
        // The melody is a random walk in degrees, starting from the chord's third or fifth.
        int degree = rng_.Below(2) ? 4 : 2;
        for (int step = 0; step < total; ++step) {
            if (rhythm[step] != 'x') continue;
            int length = 1;
            while (step + length < total && rhythm[step + length] == '-') ++length;
            if (step % 4 == 0) {
                // On the beat: a chord tone near the last note.
                constexpr std::array<int, 5> chordTones{0, 2, 4, 7, 9};
                // Takes a chord tone only if it is nearer than the best so far even after a random
                // handicap of 0 to 2. From degree 4 the result is usually 4 and sometimes 2, so
                // the line can move without leaping.
                int best = chordTones[0];
                for (int tone : chordTones)
                    if (std::abs(tone - degree) + rng_.Below(3) < std::abs(best - degree))
                        best = tone;
                degree = best;
            } else {
                // Off the beat the line moves one or two degrees up or down and may leave the
                // chord; the clamp keeps it singable and stops the walk from drifting away.
                degree += (rng_.Below(2) ? 1 : -1) * (1 + rng_.Below(2));
                degree = std::clamp(degree, -1, 9);
            }
            phrase.push_back({step, length, degree});
        }
        if (!phrase.empty()) phrase.back().degree = rng_.Below(2) ? 0 : 4;  // come to rest
        return phrase;
    }

    // The same phrase with a new ending, so a repeat answers rather than echoes.
    Phrase Vary(Phrase phrase) {
        // Only the last three notes change, or all of them in a shorter phrase, and the final one
        // is then set to the chord's root. The phrase is passed by value, so the stored original
        // stays intact for later repeats.
        const std::size_t from = phrase.size() > 3 ? phrase.size() - 3 : 0;
        for (std::size_t i = from; i < phrase.size(); ++i)
            phrase[i].degree = std::clamp(phrase[i].degree + (rng_.Below(2) ? 2 : -2), -1, 9);
        if (!phrase.empty()) phrase.back().degree = 0;
        return phrase;
    }

    void Melody(int bar) {
        const int section = Section(bar);
        if (!s_.lead || section == 0) return;
        const int within = BarInSection(bar);
        if (within % 2 == 1) return;  // each phrase covers two bars from an even bar
        const bool answer = (within / 2) % 2 == 1;
        // The third section has its own phrase; the second and fourth share the first one, which
        // makes the last section a return.
        const Phrase& base = section == 2 ? phraseB_ : phraseA_;
        const Phrase phrase = answer ? Vary(base) : base;
        for (const PhraseNote& n : phrase) {
            const int noteBar = bar + n.step / kSteps;
            // A phrase that would run into another section, or past the loop's end, is cut here.
            // Stopping at the first such note is enough because the notes are in step order.
            if (noteBar >= s_.bars || Section(noteBar) != section) break;
            // The chord is that of the bar the note lands in, so step 20 of a phrase starting in
            // bar 4 follows bar 5's chord.
            const int note = Note(ChordDegree(noteBar) + n.degree) + 12 * s_.leadOctave;
            Mono sound = Lead(s_.leadSound, NoteHz(note), n.length * stepSeconds_ * 0.92);
            Place(music_, At(noteBar, n.step % kSteps), sound, s_.leadGain * Human(), 0.1, 0.3,
                  s_.echo);
        }
    }

    Stereo Mix() {
        // The ring-out past the loop's end is folded onto the start first, because the steps below
        // work only on the first length_ frames and would drop it.
        for (Stereo* bus : {&drums_, &music_, &reverbSend_, &echoSend_}) FoldTail(*bus, length_);
        // The kick's duck on everything tonal, as a dance mix's compressor does: a function
        // of the beat alone, so it repeats exactly round the loop.
        if (s_.pump > 0) {
            const double beat = stepSeconds_ * 4;
            for (std::size_t i = 0; i < length_; ++i) {
                // The gain is lowest on the beat and is back to 1 after 45 percent of it. With
                // pump 0.5 it starts at 0.5 and reaches 1 - 0.5 * 0.25 = 0.875 halfway through the
                // recovery. The sends are not ducked, so reverb and echo fill the gap.
                const double x = std::fmod(double(i) / kRate, beat) / beat;
                const float gain = float(1 - s_.pump * std::pow(1 - std::min(1.0, x / 0.45), 2));
                music_.left[i] *= gain;
                music_.right[i] *= gain;
            }
        }
        Stereo out(length_);
        for (std::size_t i = 0; i < length_; ++i) {
            out.left[i] = drums_.left[i] + music_.left[i];
            out.right[i] = drums_.right[i] + music_.right[i];
        }
        ReverbLoop(reverbSend_, out, 0.8, 0.5, s_.reverb * 3);
        // Four steps make a beat, so this turns echoBeats into seconds and keeps the repeats in
        // time at any tempo.
        PingPongDelayLoop(echoSend_, out, s_.echoBeats * stepSeconds_ * 4, 0.38, 1);
        // Level, then a gentle saturation for loudness, then level again to -1 dBFS.
        Normalize(out, 1);
        for (std::size_t i = 0; i < length_; ++i) {
            out.left[i] = SoftClip(out.left[i] * 1.4f);
            out.right[i] = SoftClip(out.right[i] * 1.4f);
        }
        // Removing the offset can change the peak, so it has to come before the final level is
        // set.
        RemoveDc(out);
        Normalize(out, 0.89);
        return out;
    }

    const TrackStyle& s_;
    const std::array<int, 7>& steps_;
    // Members are initialised in declaration order: length_ needs stepSeconds_, drums_ needs
    // length_, and the other buses copy the size of drums_. Keep this order when adding fields.
    double stepSeconds_;
    std::size_t length_;
    Stereo drums_, music_, reverbSend_, echoSend_;
    Rng rng_;
    Mono kick_, clap_, openHat_, crash_;
    std::vector<Mono> snares_, hats_, toms_;
    Phrase phraseA_, phraseB_;
};

}  // namespace

// The Song lives only for this call, so its reference to style stays valid throughout.
Stereo RenderTrack(const TrackStyle& style) {
    return Song(style).Render();
}

}  // namespace synth
