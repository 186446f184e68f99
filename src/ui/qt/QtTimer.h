#pragma once
// TQtTimer: ITimer over a single-shot QTimer. What it runs goes through the error display.
#include <QTimer>
#include <functional>

#include "ui/Seams.h"

class TErrorDisplay;

class TQtTimer : public ITimer {
 public:
  explicit TQtTimer(TErrorDisplay& errors);
  void Start(int32_t milliseconds, std::function<void()> onTimeout) override;
  void Stop() override { timer_.stop(); }

 private:
  TErrorDisplay& errors_;
  QTimer timer_;
  std::function<void()> onTimeout_;
};
