#pragma once
// The three formats a sample is exported in.

// Numbered as the items of the sample dialog's filter.
enum class TSampleFormat { Wav = 1, XI = 2, Raw = 3 };
