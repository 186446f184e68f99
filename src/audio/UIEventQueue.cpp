/*
 * Holds a mutex-guarded list of callbacks that posters on any thread fill and the owning thread
 * drains in rounds.
 */
#include "audio/UIEventQueue.h"

#include <utility>

void TUIEventQueue::Post(std::function<void()> event) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  posted_.notify_one();
}

std::size_t TUIEventQueue::ProcessEvents() {
  std::deque<std::function<void()>> round;
  {
    std::lock_guard lock(mutex_);
    // Swapping out the whole list lets the events run unlocked, and anything they post waits for
    // the next round.
    round.swap(events_);
  }
  for (auto& event : round) event();
  return round.size();
}

std::size_t TUIEventQueue::WaitEvents(std::chrono::milliseconds timeout) {
  {
    std::unique_lock lock(mutex_);
    // Returns on timeout too; the predicate skips spurious wakeups and does not wait at all when
    // an event was posted before the wait.
    posted_.wait_for(lock, timeout, [this] { return !events_.empty(); });
  }
  return ProcessEvents();
}
