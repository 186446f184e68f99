// Drives one program through a short session from each input:
//   bytes 0-95    the first instrument file, opened with Open Instrument (load and apply);
//   bytes 96-191  a second instrument file, opened over the first;
//   byte 192      choices: the sample length and which dialogs stay open over the second load.
// After each load (rejected or not: the session goes on) the program renders a short sample
// with Preview, exports it as WAV, XI and RAW through Save As Sample and saves the
// instrument, into a folder in memory. Expected failures of a load (a short file, a value no
// bar can show) are part of the contract. Anything the sanitizers see is a fault, and so is
// an export or save that fails, leaves a temporary file or writes other bytes than the
// buffer and the record hold.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "cli/Headless.h"
#include "files/InOutError.h"
#include "files/InstrumentFile.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t RecordSize = sizeof(TInstrument);
// Sample lengths a choice byte picks from: short renders around the display's width and
// around an eighth of a second, the empty sample included.
constexpr std::array<int32_t, 8> SampleCounts{5512, 0, 1, 517, 518, 1036, 2205, 5513};
constexpr uint8_t SettingsOpen = 0x08;  // the settings dialog open over the second load, then Done
constexpr uint8_t SetupOpen = 0x10;     // the same for the setup dialog

// A folder of one session's own, in the folder that ./dev fuzz gives in WOBBLE_FUZZ_DIR or
// else in memory, removed with everything in it when the session ends.
class TSessionFolder {
 public:
  TSessionFolder() {
    const char* given = std::getenv("WOBBLE_FUZZ_DIR");
    std::string pattern = given                   ? std::string(given) + "/session-XXXXXX"
                          : fs::exists("/dev/shm") ? "/dev/shm/fuzz_instrument-XXXXXX"
                                                   : "/tmp/fuzz_instrument-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TSessionFolder() { fs::remove_all(path_); }
  TSessionFolder(const TSessionFolder&) = delete;
  TSessionFolder& operator=(const TSessionFolder&) = delete;
  fs::path operator/(const char* name) const { return path_ / name; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void Check(bool holds) {
  if (!holds) std::abort();
}

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, std::span<const uint8_t> bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out.flush()));
}

// A file dialog that confirms the name and filter it is given.
class TAnsweringDialog : public TFileDialog {
 public:
  using TFileDialog::TFileDialog;
  bool Execute() override { return true; }
};

class TSession {
 public:
  explicit TSession(uint8_t choices) : choices_(choices) {}

  // Open Instrument with these bytes as the file; a rejected file leaves the program as it was.
  void Open(std::span<const uint8_t> file) {
    WriteFile(folder_ / "input.WBT", file);
    open_.FileName = folder_ / "input";  // the command adds ".WBT"
    try {
      app_.MainForm.LoadInstrument1Click(open_);
    } catch (const EInOutError&) {  // shorter than a record
    } catch (const EInvalidOp&) {   // a value that no bar can show
    }
  }

  void OpenDialogs() {
    if (choices_ & SettingsOpen) app_.SettingsForm.Show();
    if (choices_ & SetupOpen) app_.SetupWobbletroneForm.Show();
  }

  void CloseDialogs() {
    if (choices_ & SettingsOpen) app_.SettingsForm.Done.Click();
    if (choices_ & SetupOpen) app_.SetupWobbletroneForm.Done.Click();
  }

  // Preview of a short sample, then every export and the instrument saved.
  void RenderAndWrite() {
    AllocateSampleBuffer(app_.Engine, SampleCounts[choices_ % SampleCounts.size()]);
    app_.MainForm.PreviewClick();
    const TEngine& engine = app_.Engine;
    const auto samples = std::as_bytes(std::span(engine.SampleBuffer.data(), static_cast<size_t>(engine.SampleCount)));
    const std::vector<uint8_t> raw(reinterpret_cast<const uint8_t*>(samples.data()),
                                   reinterpret_cast<const uint8_t*>(samples.data()) + samples.size());
    const struct {
      TSampleFormat format;
      const char* name;
      size_t header;
    } exports[] = {{TSampleFormat::Wav, "sample.WAV", 44}, {TSampleFormat::XI, "sample.XI", 338},
                   {TSampleFormat::Raw, "sample.RAW", 0}};
    for (const auto& e : exports) {
      sample_.FilterIndex = static_cast<int>(e.format);
      sample_.FileName = folder_ / "sample";  // the command adds the format's extension
      app_.MainForm.SaveAsSample1Click(sample_);
      const std::vector<uint8_t> written = Bytes(folder_ / e.name);
      Check(written.size() == e.header + raw.size());
      if (e.format != TSampleFormat::XI)  // an XI holds the samples delta-coded
        Check(std::equal(raw.begin(), raw.end(), written.begin() + static_cast<std::ptrdiff_t>(e.header)));
    }
    save_.FileName = folder_ / "saved";
    app_.MainForm.SaveInstrument1Click(save_);
    const std::vector<uint8_t> saved = Bytes(folder_ / "saved.WBT");
    Check(saved.size() == RecordSize && std::memcmp(saved.data(), &engine.Instrument, RecordSize) == 0);
    // Nothing else in the folder: no temporary left behind.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.Path())) ++files;
    Check(files == 5);  // input.WBT, saved.WBT and the three samples
  }

 private:
  uint8_t choices_;
  TSessionFolder folder_;
  THeadlessWavePlayer waveOut_;
  THeadlessScreen screen_;
  TWobbletrone app_{waveOut_, screen_, HeadlessBackground};
  TAnsweringDialog open_{InstrumentOpenFilter};
  TAnsweringDialog save_{InstrumentSaveFilter};
  TAnsweringDialog sample_{SampleFilter};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> input(data, size);
  const std::span<const uint8_t> first = input.first(std::min(size, RecordSize));
  const std::span<const uint8_t> second = input.subspan(first.size(), std::min(size - first.size(), RecordSize));
  const uint8_t choices = size > 2 * RecordSize ? data[2 * RecordSize] : 0;

  TSession session(choices);
  session.Open(first);
  session.RenderAndWrite();
  session.OpenDialogs();
  session.Open(second);
  session.CloseDialogs();
  session.RenderAndWrite();
  return 0;
}
