#pragma once
// Batch rendering: several instruments, each at one or more notes, into one folder,
// several renders at once. Every render has a program of its own (engine, forms,
// sample buffer), so its bytes are those a single render of the same instrument and
// note writes.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/RenderOptions.h"

// One file of a batch: an instrument at a note, and the file it is written to.
struct TBatchJob {
  std::size_t Input;                // index into the options' Inputs
  std::optional<TNoteChoice> Note;  // from --notes; none: the instrument's own (or --note)
  std::string Output;
};

// The output's name: the input's name without its folder and its last extension, then
// "_C-4" for a note of --notes, then ".wav", ".xi" or ".raw", in the folder.
std::string BatchOutputName(const std::string& input, const std::optional<TNoteChoice>& note,
                            TSampleFormat format, const std::string& folder);
// Every input at every note, in the order given.
std::vector<TBatchJob> BatchJobs(const TRenderOptions& options);
// The renders at once: -j, else one per core, never more than there are jobs, at least one.
int BatchThreadCount(const TRenderOptions& options, std::size_t jobs);

// Makes the folder, renders every job and reports each failed input on err, once per
// distinct message; returns 0 when every file was written, 1 otherwise.
int RunBatchRender(const TRenderOptions& options, std::ostream& err);
