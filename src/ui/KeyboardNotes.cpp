/*
 * Finds a key's index in NoteKeys, which is its semitone count above C, then splits that count
 * into a note and an octave counted from the current octave.
 */
#include "ui/KeyboardNotes.h"

#include <array>

namespace {

struct TNoteKey {
  uint32_t ScanCode;  // evdev code + 8
  char KeyCode;
};

// In order of the semitones they play.
constexpr std::array<TNoteKey, 29> NoteKeys = {{
    {52, 'Z'}, {39, 'S'}, {53, 'X'}, {40, 'D'}, {54, 'C'}, {55, 'V'},
    {42, 'G'}, {56, 'B'}, {43, 'H'}, {57, 'N'}, {44, 'J'}, {58, 'M'},
    {24, 'Q'}, {11, '2'}, {25, 'W'}, {12, '3'}, {26, 'E'}, {27, 'R'},
    {14, '5'}, {28, 'T'}, {15, '6'}, {29, 'Y'}, {16, '7'}, {30, 'U'},
    {31, 'I'}, {18, '9'}, {32, 'O'}, {19, '0'}, {33, 'P'},
}};

}  // namespace

std::optional<int> NoteKeySemitones(uint32_t scanCode, int keyCode) {
  for (int semitones = 0; semitones < static_cast<int>(NoteKeys.size()); ++semitones) {
    const TNoteKey& key = NoteKeys[semitones];
    // A nonzero scan code alone decides; key codes are compared only when the scan code is 0.
    if (scanCode != 0 ? key.ScanCode == scanCode : key.KeyCode == keyCode) return semitones;
  }
  return std::nullopt;
}

std::optional<TNoteChoice> KeyNote(uint32_t scanCode, int keyCode, int currentOctave) {
  const std::optional<int> semitones = NoteKeySemitones(scanCode, keyCode);
  if (!semitones) return std::nullopt;
  // Semitones past one octave's notes carry into the octave; the remainder is the note.
  const int octave = currentOctave + *semitones / FreqNotes;
  // A key that would go too high gives no note rather than a clamped one.
  if (octave >= FreqOctaves) return std::nullopt;
  return TNoteChoice{*semitones % FreqNotes, octave};
}
