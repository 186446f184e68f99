#pragma once
// TQtEventQueue: the user-interface event queue on Qt's event loop. Events posted from
// any thread run later on the thread that made the queue, in the order posted.
#include <QObject>

#include "audio/UIEventQueue.h"

class TErrorDisplay;

class TQtEventQueue final : public IUIEventQueue {
 public:
  explicit TQtEventQueue(TErrorDisplay& errors) : errors_(errors) {}
  void Post(std::function<void()> event) override;

 private:
  TErrorDisplay& errors_;
  QObject receiver_;  // lives on the user-interface thread; pending events die with it
};
