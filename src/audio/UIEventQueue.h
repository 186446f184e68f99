#pragma once
// The user-interface thread's event queue as the sound output sees it, and a plain
// implementation of it for programs and tests that have no windowing toolkit.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// Events posted here run later on the user-interface thread, one at a time, in the order
// posted. Post may be called from any thread and returns without waiting for that thread.
class IUIEventQueue {
 public:
  virtual ~IUIEventQueue() = default;
  virtual void Post(std::function<void()> event) = 0;
};

// A queue that the owning thread empties itself. No lock is held while an event runs, so an
// event may post again (it runs in a later round) and a poster never waits for an event.
class TUIEventQueue final : public IUIEventQueue {
 public:
  void Post(std::function<void()> event) override;
  // Runs the events posted so far, oldest first, on the calling thread; returns how many ran.
  std::size_t ProcessEvents();
  // Waits up to timeout for an event to be posted, then runs what is there; returns how many ran.
  std::size_t WaitEvents(std::chrono::milliseconds timeout);

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> events_;
};
