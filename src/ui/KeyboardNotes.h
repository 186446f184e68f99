#pragma once
// Keyboard notes: the two tracker rows of the computer keyboard as a piano keyboard.
//   Z S X D C V G B H N J M   C to B of the current octave
//   Q 2 W 3 E R 5 T 6 Y 7 U   C to B of the octave above
//   I 9 O 0 P                 C to E of the octave after that
// Keys are found by their place on the keyboard, so the rows sit where they are on any layout.
#include <cstdint>
#include <optional>

#include "engine/NoteTable.h"

// A key press as the window gets it.
struct TKeyPress {
  uint32_t ScanCode = 0;    // the native scan code (X11 and Wayland: Linux evdev code + 8); 0 when unknown
  int KeyCode = 0;          // the key's code: an uppercase ASCII letter or a digit for those keys
  bool CtrlOrAlt = false;   // held with Ctrl, Alt or Meta: the key is a shortcut, not a note
  bool AutoRepeat = false;  // a repeat of a key held down
};

// The semitones above C of the current octave that a key plays, 0 to 28, or none. The scan
// code decides; a scan code of 0 leaves it to the key code.
std::optional<int> NoteKeySemitones(uint32_t scanCode, int keyCode);

// The note a key plays from the current octave, or none: for keys that are no note keys and
// for keys that would lie above octave 10.
std::optional<TNoteChoice> KeyNote(uint32_t scanCode, int keyCode, int currentOctave);
