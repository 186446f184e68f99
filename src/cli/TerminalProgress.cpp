/*
 * Draws the gauge as one line rewritten in place with a carriage return; Hide ends that line with
 * a newline only if a bar was drawn.
 */
#include "cli/TerminalProgress.h"

#include <algorithm>

namespace {
constexpr int BarWidth = 40;
}

void TTerminalProgress::Hide() {
  if (drawn_) std::fputc('\n', stream_);
  std::fflush(stream_);
  shown_ = false;
  drawn_ = false;
}

void TTerminalProgress::SetGaugeProgress(int value) {
  value = std::clamp(value, 0, 100);
  if (value == progress_ && drawn_) return;
  progress_ = value;
  if (enabled_ && shown_) Draw();
}

void TTerminalProgress::Draw() {
  // Integer division: 37% fills 37 * 40 / 100 = 14 cells and leaves 26 dots.
  const int filled = progress_ * BarWidth / 100;
  std::fprintf(stream_, "\rRendering %s KB [%s%s] %3d%%", sizeText_.c_str(),
               std::string(filled, '#').c_str(), std::string(BarWidth - filled, '.').c_str(),
               progress_);
  std::fflush(stream_);
  drawn_ = true;
}
