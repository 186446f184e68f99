#include "files/InstrumentFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Arith.h"
#include "files/InOutError.h"
#include "files/SafeFile.h"
#include "ui/Wobbletrone.h"

void SaveInstrumentFile(const std::string& FileName, TInstrument Instr) {
  TSafeFile file(FileName);
  file.Write(&Instr, sizeof Instr);
  file.Commit();
}

namespace {

// Closes the descriptor on every path out of the load.
struct TReadFile {
  int fd;
  ~TReadFile() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

void LoadInstrumentFile(const std::string& FileName, TInstrument& Instr) {
  TReadFile file{open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) RaiseInOutError(errno, FileName);
  TInstrument scratch;
  std::size_t got = 0;
  while (got < sizeof scratch) {
    const ssize_t n = read(file.fd, reinterpret_cast<char*>(&scratch) + got, sizeof scratch - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseInOutError(errno, FileName);
    }
    if (n == 0) throw EInOutError(ioReadBeyondEnd);
    got += static_cast<std::size_t>(n);
  }
  const int fd = file.fd;
  file.fd = -1;
  if (close(fd) != 0) RaiseInOutError(errno, FileName);
  Instr = scratch;
}

namespace {

// The bar position of a value: Round with ties to even, or EInvalidOp when there is none.
int32_t BarPosition(Extended value) {
  if (!std::isfinite(value)) throw EInvalidOp();
  const Extended rounded = std::nearbyint(value);
  if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
    throw EInvalidOp();
  return static_cast<int32_t>(rounded);
}

int32_t LFOFreqPosition(float LFOFreq) { return BarPosition(Extended(LFOFreq) * 10.0L); }

// The name as the edit box shows it: 40 characters, ending early at a zero byte.
std::string NameText(const char (&InstrName)[40]) {
  const void* zero = std::memchr(InstrName, 0, sizeof InstrName);
  const std::size_t length = zero ? static_cast<const char*>(zero) - InstrName : sizeof InstrName;
  return std::string(InstrName, length);
}

}  // namespace

void CheckBarValues(const TInstrument& Instr) {
  LFOFreqPosition(Instr.LFOFreq);
  BarPosition(Instr.Amp1);
  BarPosition(Instr.Amp2);
}

void ApplyInstrument(TWobbletrone& app, TInstrument Instr) {
  CheckBarValues(Instr);
  TSettingsForm& settings = app.SettingsForm;
  TSetupWobbletroneForm& setup = app.SetupWobbletroneForm;
  TMainForm& main = app.MainForm;
  settings.InstrNameEB.SetText(NameText(Instr.InstrName));
  settings.ISLenSB.SetPosition(Instr.InstrLength / 125);
  main.LFOFreqSB.SetPosition(LFOFreqPosition(Instr.LFOFreq));
  main.ALockBox.SetChecked(false);  // so that each amplification bar takes its own value
  main.Amp1SB.SetPosition(BarPosition(Instr.Amp1));
  main.Amp2SB.SetPosition(BarPosition(Instr.Amp2));
  main.OscRGroup.SetItemIndex(Instr.OscShape);
  main.LFORGroup.SetItemIndex(Instr.LFOShape);
  main.SweepBgnSB.SetPosition(Instr.SweepBegin);
  main.SweepEndSB.SetPosition(Instr.SweepEnd);
  main.SweepTimeSB.SetPosition(Instr.SweepTime / 125);
  main.LFOPowSB.SetPosition(Instr.LFOPower);
  main.VEnvCB.SetChecked(Instr.VolEnvelope == 1);
  main.AttackSB.SetPosition(Instr.Attack);
  main.DecaySB.SetPosition(Instr.Decay / 125);
  setup.FilterRG.SetItemIndex(Instr.FilterKind);
  setup.SynFilter.SetChecked(Instr.FilterSync == 1);
  main.FilterSB.SetPosition(Instr.FilterValue);
  main.OverdriveSB.SetPosition(Instr.Overdrive);
}
