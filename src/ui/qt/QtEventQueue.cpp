/*
 * Posts each event as a queued call on the receiver, run through the error display.
 */
#include "ui/qt/QtEventQueue.h"

#include "ui/qt/ErrorDisplay.h"

void TQtEventQueue::Post(std::function<void()> event) {
  QMetaObject::invokeMethod(
      &receiver_, [this, event = std::move(event)] { errors_.Run(event); }, Qt::QueuedConnection);
}
