/*
 * Checks TUIEventQueue: Post only stores a callable, and ProcessEvents or WaitEvents later runs
 * the stored ones on the calling thread and returns how many ran.
 */
#include "audio/UIEventQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(UIEventQueue, EventsRunLaterOnTheCallingThreadInTheOrderPosted) {
  TUIEventQueue queue;
  std::vector<int> ran;
  queue.Post([&] { ran.push_back(1); });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.ProcessEvents(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.ProcessEvents(), 0u);
}

// ProcessEvents runs only what was queued when it began, so event 3, posted by event 1, waits for
// the second call.
TEST(UIEventQueue, AnEventPostedByAnEventRunsInTheNextRound) {
  TUIEventQueue queue;
  std::vector<int> ran;
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
  });
  queue.Post([&] { ran.push_back(2); });
  EXPECT_EQ(queue.ProcessEvents(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.ProcessEvents(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// Two threads post 2000 events each while this thread waits; each thread's own order must hold
// even though the two streams interleave.
TEST(UIEventQueue, PostsFromOtherThreadsKeepTheirOrderAndWakeTheWaiter) {
  TUIEventQueue queue;
  constexpr int perThread = 2000;
  std::vector<int> seen[2];
  std::thread posters[2];
  for (int t = 0; t < 2; ++t)
    posters[t] = std::thread([&, t] {
      for (int i = 0; i < perThread; ++i) queue.Post([&, t, i] { seen[t].push_back(i); });
    });
  const std::thread::id uiThread = std::this_thread::get_id();
  std::thread::id ranOn;
  queue.Post([&] { ranOn = std::this_thread::get_id(); });
  // At most 1000 waits of 100 ms; the loop ends once both lists are full.
  for (int waited = 0; waited < 1000 && (seen[0].size() < perThread || seen[1].size() < perThread); ++waited)
    queue.WaitEvents(std::chrono::milliseconds(100));
  for (auto& poster : posters) poster.join();
  // Runs whatever is left, including any event posted after the last wait.
  queue.ProcessEvents();
  EXPECT_EQ(ranOn, uiThread);
  for (int t = 0; t < 2; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(perThread));
    for (int i = 0; i < perThread; ++i) ASSERT_EQ(seen[t][i], i);
  }
}

TEST(UIEventQueue, WaitEventsReturnsWhenAnotherThreadPosts) {
  TUIEventQueue queue;
  bool ran = false;
  std::thread poster([&] { queue.Post([&] { ran = true; }); });
  size_t count = 0;
  // Retries until a wait returns the one event; the bound only stops a hang.
  for (int waited = 0; waited < 100 && count == 0; ++waited) count = queue.WaitEvents(std::chrono::milliseconds(100));
  poster.join();
  EXPECT_EQ(count, 1u);
  EXPECT_TRUE(ran);
}

}  // namespace
