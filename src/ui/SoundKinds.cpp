#include "ui/SoundKinds.h"

#include <algorithm>
#include <cctype>

// How the synthesizer makes sound, which the ranges below rely on:
// - The oscillator restarts at every period of the note, its amplitude falling from Amp1
//   to 0 over each period; the sweep factor (Sweep Begin to Sweep End, in halves, over
//   Sweep Time) is how many cycles of its shape it plays per period. The pitch is always
//   the note's; the sweep moves a band of overtones at factor x note up or down. Factors
//   far above the sample rate fold back all over the spectrum: a noise-like hiss.
// - The internal oscillator plays the plain shape at the note: the body of the tone.
// - An amplification of 1 is full scale; above 1 the oscillator clips towards a square.
// - The LFO multiplies by (1 - power) + power x shape: with the shape "None" it is a
//   volume trim; at audio rates with full power it is a ring modulator.
// - The envelope rises over Attack and falls to 0 at Decay, counted from the start;
//   a decay of 0 holds the level to the end.
// - Inertial (below 200; from there it feeds back without bound) and HiPass lift the
//   highs, Delta bends the wave by an amount set by Overdrive, Algorithm #4 sweeps a
//   one-pole filter back and forth at a rate set by the filter bar. LowPass latches at
//   full scale, so no kind uses it.

namespace {

enum TShape : int32_t { None, Sine, Square, SawTooth, Triangular, SmoothSaw, ZeroPeak, PitchSaw };
enum TFilter : uint8_t { Inertial, Delta, LowPass, HiPass, Algorithm4 };

const TKindRanges Kinds[SoundKindCount] = {
    // Kick: a short sweep from high to low on a sine or the near-sine triangle, with a
    // fast decay. The sweep starts 12 to 48 times above a 43-61 Hz note (the click) and
    // lands on the note within 125 ms (the thump); the internal oscillator adds the
    // sub. Near-transparent filters keep the low end.
    {.Name = "Kick", .Caption = "&Kick",
     .OscShapes = {Sine, Triangular},
     .LFOShapes = {None},
     .Note = {5, 11}, .Octave = {1, 1},
     .Length = {5, 7},
     .SweepBegin = {6, 32}, .SweepEnd = {2, 2}, .SweepTime = {1, 1},
     .Amp1 = {1, 1}, .Amp2 = {1, 1},
     .LFOFreq = {50, 50}, .LFOPower = {30, 50},
     .Attack = {0, 2}, .Decay = {2, 4},
     .Filters = {{Delta, {1, 800}, false}, {Inertial, {1, 60}, false}},
     .Overdrive = {0, 10}},
    // Snare: a body tone plus a burst of hiss. The internal oscillator gives the drum's
    // body at 131-247 Hz; the oscillator, a rich shape swept at 64 to 128 times the
    // note, folds back into broadband noise; HiPass or Inertial adds the snap; the decay
    // is a quarter to three eighths of a second.
    {.Name = "Snare", .Caption = "&Snare",
     .OscShapes = {Square, SawTooth, PitchSaw},
     .LFOShapes = {None},
     .Note = {0, 11}, .Octave = {2, 3},
     .Length = {4, 5},
     .SweepBegin = {192, 256}, .SweepEnd = {160, 224}, .SweepTime = {1, 1},
     .Amp1 = {1, 1}, .Amp2 = {1, 1},
     .LFOFreq = {50, 50}, .LFOPower = {30, 50},
     .Attack = {0, 2}, .Decay = {1, 3},
     .Filters = {{Delta, {1, 800}, false}, {Algorithm4, {1, 60}, false}},
     .Overdrive = {0, 20}},
    // Hi-Hat: only the hiss, pushed up. The oscillator sweeps near the top of its range
    // on a low note, so its overtones fold into a dense metallic noise; no internal
    // oscillator (its note would be heard); HiPass lifts everything above a few kHz;
    // a closed (125 ms) or half-open (250 ms) decay.
    {.Name = "Hi-Hat", .Caption = "&Hi-Hat",
     .OscShapes = {Square, SawTooth, PitchSaw},
     .LFOShapes = {None},
     .Note = {0, 11}, .Octave = {2, 3},
     .Length = {3, 4},
     .SweepBegin = {192, 256}, .SweepEnd = {192, 256}, .SweepTime = {1, 1},
     .Amp1 = {1, 1}, .Amp2 = {0, 0},
     .LFOFreq = {50, 50}, .LFOPower = {0, 30},
     .Attack = {0, 0}, .Decay = {1, 2},
     .Filters = {{HiPass, {500, 800}, false}},
     .Overdrive = {0, 0}},
    // Bass: a low note (33-123 Hz) on a shape with strong low harmonics, both oscillators
    // on; the sweep stays within one to four times the note so its overtones stay low,
    // with a little movement; long enough to hold a note.
    {.Name = "Bass", .Caption = "&Bass",
     .OscShapes = {Square, SawTooth, Triangular, SmoothSaw},
     .LFOShapes = {None},
     .Note = {0, 11}, .Octave = {1, 2},
     .Length = {6, 8},
     .SweepBegin = {2, 8}, .SweepEnd = {2, 4}, .SweepTime = {1, 4},
     .Amp1 = {1, 1}, .Amp2 = {1, 1},
     .LFOFreq = {50, 50}, .LFOPower = {30, 50},
     .Attack = {0, 5}, .Decay = {4, 12},
     .Filters = {{Delta, {1, 800}, false}, {Inertial, {1, 60}, false}},
     .Overdrive = {0, 10}},
    // Lead: a bright sustained tone in octaves 4-5: a rich shape whose sweep slowly moves
    // its band of overtones (the synced-lead sound), a 4-7 Hz tremolo from the LFO, a
    // quick attack and no decay so it holds.
    {.Name = "Lead", .Caption = "&Lead",
     .OscShapes = {Square, SawTooth, SmoothSaw, PitchSaw},
     .LFOShapes = {Sine, Triangular},
     .Note = {0, 11}, .Octave = {4, 5},
     .Length = {8, 12},
     .SweepBegin = {2, 12}, .SweepEnd = {2, 24}, .SweepTime = {2, 16},
     .Amp1 = {1, 2}, .Amp2 = {0, 1},
     .LFOFreq = {40, 70}, .LFOPower = {10, 30},
     .Attack = {0, 30}, .Decay = {0, 0},
     .Filters = {{Inertial, {1, 150}, false}, {Delta, {1, 800}, false}},
     .Overdrive = {0, 20}},
    // Pad: a soft shape that fades in over 0.3 to 1 s and holds, a slow LFO swell
    // (0.2-3 Hz) and a sweep slow enough (2-5 s) to drift rather than move.
    {.Name = "Pad", .Caption = "&Pad",
     .OscShapes = {Sine, SawTooth, Triangular, SmoothSaw},
     .LFOShapes = {Sine, Triangular},
     .Note = {0, 11}, .Octave = {3, 5},
     .Length = {12, 24},
     .SweepBegin = {2, 6}, .SweepEnd = {2, 10}, .SweepTime = {16, 40},
     .Amp1 = {1, 1}, .Amp2 = {0, 1},
     .LFOFreq = {2, 30}, .LFOPower = {10, 35},
     .Attack = {300, 1000}, .Decay = {0, 0},
     .Filters = {{Inertial, {1, 100}, false}, {Delta, {1, 800}, false}},
     .Overdrive = {0, 0}},
    // Pluck: a bright transient that settles: the sweep falls from 4-16 times the note
    // to the note within an eighth to a quarter of a second, then the decay ends it
    // within a quarter to three quarters of a second.
    {.Name = "Pluck", .Caption = "Pl&uck",
     .OscShapes = {Square, SawTooth, Triangular, SmoothSaw},
     .LFOShapes = {None},
     .Note = {0, 11}, .Octave = {3, 5},
     .Length = {7, 8},
     .SweepBegin = {16, 48}, .SweepEnd = {2, 2}, .SweepTime = {1, 1},
     .Amp1 = {1, 1}, .Amp2 = {0, 0},
     .LFOFreq = {50, 50}, .LFOPower = {20, 40},
     .Attack = {0, 2}, .Decay = {3, 6},
     .Filters = {{Inertial, {1, 150}, false}, {Delta, {1, 800}, false}},
     .Overdrive = {0, 20}},
    // Zap: a laser: a long, deep fall of the sweep from 32-80 times a 131-247 Hz note
    // (up to 20 kHz) down to the note or below over 125-375 ms, on a clean shape so the
    // falling band is heard as a falling whistle; a choppy LFO (8-40 Hz square) adds a
    // stutter to some.
    {.Name = "Zap", .Caption = "&Zap",
     .OscShapes = {Sine, Triangular, SmoothSaw},
     .LFOShapes = {None, Square},
     .Note = {0, 11}, .Octave = {3, 3},
     .Length = {7, 8},
     .SweepBegin = {64, 160}, .SweepEnd = {1, 4}, .SweepTime = {1, 3},
     .Amp1 = {1, 2}, .Amp2 = {0, 0},
     .LFOFreq = {80, 400}, .LFOPower = {0, 40},
     .Attack = {0, 0}, .Decay = {4, 6},
     .Filters = {{Delta, {1, 800}, false}, {Inertial, {1, 100}, false}},
     .Overdrive = {0, 20}},
    // Bell: ring modulation. The LFO at full power multiplies a pure tone (sine or
    // triangle, octaves 4-6) by a sine at 0.30-0.45 of the note: every partial k x note
    // splits into k x note +- that, none of them a multiple of the note: the inharmonic
    // partials of struck metal. A long decay (1-3 s) lets it ring.
    {.Name = "Bell", .Caption = "B&ell",
     .OscShapes = {Sine, Triangular},
     .LFOShapes = {Sine},
     .Note = {0, 11}, .Octave = {4, 6},
     .Length = {12, 20},
     .SweepBegin = {2, 8}, .SweepEnd = {2, 8}, .SweepTime = {1, 1},
     .Amp1 = {1, 1}, .Amp2 = {1, 1},
     .LFOFreq = {300, 450}, .LFOFreqFromNote = true, .LFOPower = {90, 100},
     .Attack = {0, 2}, .Decay = {8, 24},
     .Filters = {{Inertial, {1, 100}, false}, {Delta, {1, 800}, false}},
     .Overdrive = {0, 0}},
};

// Lower-case letters and digits only: "Hi-Hat", "hihat" and "HI-HAT" meet.
std::string Folded(const std::string& text) {
  std::string folded;
  for (unsigned char c : text)
    if (std::isalnum(c)) folded += static_cast<char>(std::tolower(c));
  return folded;
}

}  // namespace

const TKindRanges& KindRanges(TSoundKind kind) { return Kinds[static_cast<int>(kind)]; }

const char* SoundKindName(TSoundKind kind) { return KindRanges(kind).Name; }

const char* SoundKindCaption(TSoundKind kind) { return KindRanges(kind).Caption; }

std::optional<TSoundKind> SoundKindNamed(const std::string& name) {
  const std::string wanted = Folded(name);
  for (const TSoundKind kind : AllSoundKinds)
    if (!wanted.empty() && wanted == Folded(SoundKindName(kind))) return kind;
  return std::nullopt;
}
