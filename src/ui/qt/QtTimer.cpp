/*
 * Runs a stored callback once after a delay, with any error it raises going through the error
 * display.
 */
#include "ui/qt/QtTimer.h"

#include "ui/qt/ErrorDisplay.h"

TQtTimer::TQtTimer(TErrorDisplay& errors) : errors_(errors) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    // The copy keeps the running callback alive if it calls Start, which replaces onTimeout_.
    const std::function<void()> run = onTimeout_;  // may start the timer again
    errors_.Run(run);
  });
}

void TQtTimer::Start(int32_t milliseconds, std::function<void()> onTimeout) {
  onTimeout_ = std::move(onTimeout);
  timer_.start(milliseconds);
}
