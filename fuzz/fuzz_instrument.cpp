// Feeds arbitrary bytes, as an instrument file, through Open Instrument (load and
// apply to the controls), then renders a short sample and builds the XI header
// from the loaded name. Expected failures (a short file, a value no bar can show)
// are part of the contract; anything the sanitizers see is a fault.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/Headless.h"
#include "engine/Renderer.h"
#include "files/InOutError.h"
#include "files/XIExport.h"
#include "ui/Application.h"

namespace {

constexpr int32_t ShortRender = 5512;  // an eighth of a second

// One file per process, rewritten for every input.
const std::string& InputFile() {
  static const std::string name = [] {
    char pattern[] = "/tmp/fuzz_instrument-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    close(fd);
    return std::string(pattern);
  }();
  return name;
}

void WriteInput(const uint8_t* data, size_t size) {
  const int fd = open(InputFile().c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size) || close(fd) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInput(data, size);
  THeadlessWavePlayer waveOut;
  THeadlessScreen screen;
  TWobbletrone app(waveOut, screen, 0x808080);
  try {
    app.MainForm.OpenInstrumentFile(InputFile());
  } catch (const EInOutError&) {
    return 0;  // shorter than a record
  } catch (const EInvalidOp&) {
    return 0;  // a value that no bar can show
  }
  AllocateSampleBuffer(app.Engine, ShortRender);
  app.MainForm.PreviewClick();
  uint8_t header[338];
  FillXIHeader(header, static_cast<uint32_t>(app.Engine.SampleCount) * 2, app.Engine.Instrument.InstrName);
  return 0;
}
