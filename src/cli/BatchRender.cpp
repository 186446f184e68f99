#include "cli/BatchRender.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <system_error>
#include <thread>

#include "cli/Headless.h"
#include "cli/RenderCommand.h"
#include "engine/NoteTable.h"
#include "engine/Renderer.h"
#include "files/InOutError.h"
#include "files/SampleFile.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"

namespace {

std::string LowerExtension(TSampleFormat format) {
  std::string extension = DefaultExtension(format);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Opens, renders and exports one job in a program of its own, as a single render does.
void RenderJob(const TRenderOptions& options, const TBatchJob& job) {
  TRenderOptions single = options;
  single.Instrument = options.Inputs[job.Input];
  if (job.Note) single.Note = job.Note;
  THeadlessWavePlayer waveOut;
  THeadlessScreen screen;
  TWobbletrone app(waveOut, screen, HeadlessBackground);
  PrepareInstrument(app, single);
  TNoProgress progress;
  RenderSample(app.Engine, app.Display, progress);
  SaveSampleFile(app.Engine, job.Output, OutputFormat(options));
}

// One failure text per job, empty for the jobs that may run. Two inputs of the same
// name would write one file: the later one is refused before anything is rendered.
std::vector<std::string> SharedOutputs(const TRenderOptions& options, const std::vector<TBatchJob>& jobs) {
  std::vector<std::string> failures(jobs.size());
  std::map<std::string, std::size_t> firstInputOf;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const auto [first, fresh] = firstInputOf.try_emplace(jobs[j].Output, jobs[j].Input);
    if (!fresh) failures[j] = jobs[j].Output + " is the output of " + options.Inputs[first->second] + " already";
  }
  return failures;
}

// Runs every job without a failure yet on the batch's threads, each taking the next job
// as it finishes one, and notes the failure text of each job that fails.
void RenderJobs(const TRenderOptions& options, const std::vector<TBatchJob>& jobs,
                std::vector<std::string>& failures) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t j = next++; j < jobs.size(); j = next++) {
      if (!failures[j].empty()) continue;
      try {
        RenderJob(options, jobs[j]);
      } catch (...) {
        failures[j] = FailureText(std::current_exception());
      }
    }
  };
  const int threads = BatchThreadCount(options, jobs.size());
  std::vector<std::jthread> helpers;
  helpers.reserve(static_cast<std::size_t>(threads));
  for (int t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: the ones running share the jobs
    }
  }
  work();
}  // the helpers join here

// Reports each failed input once per distinct failure, in the order given; true when any failed.
bool ReportFailures(const TRenderOptions& options, const std::vector<TBatchJob>& jobs,
                    const std::vector<std::string>& failures, std::ostream& err) {
  bool failed = false;
  std::vector<std::string> reported;  // the texts of the current input (its jobs stand together)
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    if (j == 0 || jobs[j].Input != jobs[j - 1].Input) reported.clear();
    if (failures[j].empty()) continue;
    failed = true;
    if (std::find(reported.begin(), reported.end(), failures[j]) != reported.end()) continue;
    reported.push_back(failures[j]);
    err << RenderProgramName << ": " << options.Inputs[jobs[j].Input] << ": " << failures[j] << ".\n";
  }
  return failed;
}

}  // namespace

std::string BatchOutputName(const std::string& input, const std::optional<TNoteChoice>& note,
                            TSampleFormat format, const std::string& folder) {
  std::string name = std::filesystem::path(input).stem().string();
  if (note) name.append(1, '_').append(NoteLabel(note->Note, note->Octave));
  return (std::filesystem::path(folder) / (name + LowerExtension(format))).string();
}

std::vector<TBatchJob> BatchJobs(const TRenderOptions& options) {
  std::vector<std::optional<TNoteChoice>> notes(options.Notes.begin(), options.Notes.end());
  if (notes.empty()) notes.push_back(std::nullopt);
  const TSampleFormat format = OutputFormat(options);
  std::vector<TBatchJob> jobs;
  for (std::size_t input = 0; input < options.Inputs.size(); ++input)
    for (const auto& note : notes)
      jobs.push_back({input, note, BatchOutputName(options.Inputs[input], note, format, *options.OutDir)});
  return jobs;
}

int BatchThreadCount(const TRenderOptions& options, std::size_t jobs) {
  const std::size_t wanted = options.Jobs ? static_cast<std::size_t>(*options.Jobs)
                                          : std::max(1u, std::thread::hardware_concurrency());
  return static_cast<int>(std::max<std::size_t>(1, std::min(wanted, jobs)));
}

int RunBatchRender(const TRenderOptions& options, std::ostream& err) {
  const std::string& folder = *options.OutDir;
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    err << RenderProgramName << ": " << folder << ": " << InOutErrorFor(made.value(), folder).what() << ".\n";
    return 1;
  }
  const std::vector<TBatchJob> jobs = BatchJobs(options);
  std::vector<std::string> failures = SharedOutputs(options, jobs);
  RenderJobs(options, jobs, failures);
  return ReportFailures(options, jobs, failures, err) ? 1 : 0;
}
