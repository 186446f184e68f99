#pragma once
// The eight wave table generators, one cycle of a shape with peak WaveAmplitude.
#include <array>

#include "engine/Engine.h"

void MakeSilence(TWaveTable& table);
void MakeSine(TWaveTable& table);
void MakeSquare(TWaveTable& table);
void MakeSawTooth(TWaveTable& table);
void MakeTriangular(TWaveTable& table);
void MakeSmoothSawTooth(TWaveTable& table);
void MakeZeroPeak(TWaveTable& table);
void MakePitchSaw(TWaveTable& table);

constexpr int ShapeCount = 8;
extern const std::array<const char*, ShapeCount> ShapeCaptions;  // "None", "Sine", ...

// Fills table with the generator of a radio item; an item outside 0..7 fills nothing.
void MakeShape(int item, TWaveTable& table);
