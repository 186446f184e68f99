// The undo history on its own, over a tiny target whose state is one field of the record:
// steps and their names, nesting, merging of bursts, presses, the modified mark.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/UndoHistory.h"

namespace {

using namespace std::chrono_literals;

// A target that keeps a state and counts how often one was put back.
class TFakeTarget : public IEditTarget {
 public:
  TEditState State;
  int Restores = 0;
  TEditState CaptureEdit() const override { return State; }
  void RestoreEdit(const TEditState& state) override {
    ++Restores;
    State = state;
  }
};

class UndoHistoryTest : public ::testing::Test {
 protected:
  TFakeTarget target;
  TUndoHistory history{target};
  std::chrono::steady_clock::time_point now{};
  int keyA = 0, keyB = 0;  // two controls, by address

  void SetUp() override {
    history.Clock = [this] { return now; };
  }
  uint16_t Value() const { return target.State.Instrument.Attack; }
  void Set(uint16_t value) { target.State.Instrument.Attack = value; }
  // A key change of control key to value, later by gap than the last.
  void Key(const void* key, uint16_t value, std::chrono::milliseconds gap = 100ms) {
    now += gap;
    history.RunAsChange("Attack Time", key, [&] { Set(value); });
  }
};

TEST_F(UndoHistoryTest, NothingToDoAtFirstAndAStepOnlyWhenTheStateChanged) {
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoCaption(), "&Undo");
  EXPECT_EQ(history.RedoCaption(), "&Redo");
  history.RunAsStep("Randomize", [] {});
  history.RunAsStep("Randomize", [this] { Set(0); });  // the same value again
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Modified());

  history.RunAsStep("Randomize", [this] { Set(5); });
  EXPECT_EQ(history.UndoCaption(), "&Undo Randomize");
  history.Undo();
  EXPECT_EQ(Value(), 0);
  EXPECT_EQ(history.UndoCaption(), "&Undo");
  EXPECT_EQ(history.RedoCaption(), "&Redo Randomize");
  history.Redo();
  EXPECT_EQ(Value(), 5);
  EXPECT_EQ(target.Restores, 2);
}

TEST_F(UndoHistoryTest, EverythingInsideAStepJoinsTheOutermostOne) {
  history.RunAsStep("Randomize", [this] {
    Set(1);
    history.RunAsChange("Attack Time", &keyA, [this] { Set(2); });
    history.RunAsStep("Inner", [this] { Set(3); });
    history.BeginGesture("Press");  // a press inside a step joins it too
    Set(4);
    history.EndGesture();
  });
  ASSERT_EQ(history.UndoCount(), 1u);
  EXPECT_EQ(history.UndoCaption(), "&Undo Randomize");
  history.Undo();
  EXPECT_EQ(Value(), 0);
}

TEST_F(UndoHistoryTest, AScopedStepIsRecordedWhenTheScopeEnds) {
  {
    TUndoHistory::TStepScope step(history, "Mutate");
    Set(9);
    EXPECT_FALSE(history.CanUndo());
  }
  EXPECT_EQ(history.UndoCaption(), "&Undo Mutate");
}

TEST_F(UndoHistoryTest, KeyChangesOfOneControlMergeWhileTheyFollowEachOther) {
  struct Case {
    const char* what;
    std::vector<std::pair<int*, std::chrono::milliseconds>> changes;  // control, time since the last
    size_t steps;
  };
  const std::vector<Case> cases = {
      {"a quick burst", {{&keyA, 100ms}, {&keyA, 300ms}, {&keyA, 1000ms}}, 1},
      {"a pause ends the burst", {{&keyA, 100ms}, {&keyA, 1001ms}, {&keyA, 10ms}}, 2},
      {"another control between", {{&keyA, 100ms}, {&keyB, 10ms}, {&keyA, 10ms}}, 3},
  };
  for (const Case& c : cases) {
    TFakeTarget fresh;
    TUndoHistory h(fresh);
    h.Clock = [this] { return now; };
    uint16_t value = 0;
    for (const auto& [key, gap] : c.changes) {
      now += gap;
      h.RunAsChange("Attack Time", key, [&] { fresh.State.Instrument.Attack = ++value; });
    }
    EXPECT_EQ(h.UndoCount(), c.steps) << c.what;
    while (h.CanUndo()) h.Undo();
    EXPECT_EQ(fresh.State.Instrument.Attack, 0) << c.what;
  }
}

TEST_F(UndoHistoryTest, ABurstStopsMergingAfterAnUndoARedoOrASave) {
  Key(&keyA, 1);
  Key(&keyA, 2);
  history.Undo();
  Key(&keyA, 3);  // a new step: the burst was undone as a whole
  Key(&keyA, 4);
  ASSERT_EQ(history.UndoCount(), 1u);
  history.MarkClean();
  Key(&keyA, 5);
  EXPECT_EQ(history.UndoCount(), 2u);
  history.Undo();
  EXPECT_EQ(Value(), 4);
  EXPECT_FALSE(history.Modified());
}

TEST_F(UndoHistoryTest, ABurstBackToItsStartLeavesNoStep) {
  Key(&keyA, 7);
  Key(&keyA, 8);
  Key(&keyA, 0);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Modified());
}

TEST_F(UndoHistoryTest, APressUntilItsReleaseIsOneStep) {
  history.BeginGesture("Sweep Time");
  Key(&keyA, 1);  // the changes a drag makes
  Key(&keyA, 2, 5000ms);
  Key(&keyB, 3);
  EXPECT_FALSE(history.CanUndo());
  history.EndGesture();
  history.EndGesture();  // a second release does nothing
  ASSERT_EQ(history.UndoCount(), 1u);
  EXPECT_EQ(history.UndoCaption(), "&Undo Sweep Time");
  Key(&keyA, 4);  // a key change after the drag is a step of its own
  EXPECT_EQ(history.UndoCount(), 2u);
}

TEST_F(UndoHistoryTest, ACommandOrAnUndoDuringAPressEndsItFirst) {
  history.BeginGesture("Sweep Time");
  Set(1);
  history.RunAsStep("New Instrument", [this] { Set(2); });
  history.EndGesture();  // the release comes late and is ignored
  ASSERT_EQ(history.UndoCount(), 2u);
  EXPECT_EQ(history.UndoCaption(), "&Undo New Instrument");

  history.BeginGesture("Filter");
  Set(3);
  history.Undo();  // records the press, then undoes it
  EXPECT_EQ(Value(), 2);
  EXPECT_EQ(history.RedoCaption(), "&Redo Filter");
  history.BeginGesture("Filter");
  Set(4);
  history.BeginGesture("Overdrive");  // a press without a release before it
  Set(5);
  history.EndGesture();
  EXPECT_EQ(history.UndoCount(), 4u);
}

TEST_F(UndoHistoryTest, ANewStepAfterUndoDropsTheStepsToRedo) {
  for (uint16_t v = 1; v <= 3; ++v) history.RunAsStep("Step", [&] { Set(v); });
  history.Undo();
  history.Undo();
  EXPECT_EQ(history.RedoCount(), 2u);
  history.RunAsStep("Other", [this] { Set(9); });
  EXPECT_FALSE(history.CanRedo());
  history.Redo();  // nothing to redo: nothing happens
  EXPECT_EQ(Value(), 9);
  history.Undo();
  EXPECT_EQ(Value(), 1);
}

TEST_F(UndoHistoryTest, ModifiedUntilBackAtTheMarkedPoint) {
  struct Move {
    const char* what;
    std::function<void()> act;
    bool modified;
  };
  const std::vector<Move> moves = {
      {"a step", [this] { history.RunAsStep("A", [this] { Set(1); }); }, true},
      {"undo to the start", [this] { history.Undo(); }, false},
      {"redo", [this] { history.Redo(); }, true},
      {"saved", [this] { history.MarkClean(); }, false},
      {"another step", [this] { history.RunAsStep("B", [this] { Set(2); }); }, true},
      {"undo to the save", [this] { history.Undo(); }, false},
      {"undo past the save", [this] { history.Undo(); }, true},
      {"a new branch", [this] { history.RunAsStep("C", [this] { Set(3); }); }, true},
      {"undo the branch", [this] { history.Undo(); }, true},  // the saved point is gone
      {"saved again", [this] { history.MarkClean(); }, false},
  };
  for (const Move& move : moves) {
    move.act();
    EXPECT_EQ(history.Modified(), move.modified) << move.what;
  }
}

TEST_F(UndoHistoryTest, AFailingActionStillRecordsWhatItChanged) {
  EXPECT_THROW(history.RunAsStep("Open Instrument",
                                 [this] {
                                   Set(6);
                                   throw std::runtime_error("half done");
                                 }),
               std::runtime_error);
  ASSERT_TRUE(history.CanUndo());
  history.Undo();
  EXPECT_EQ(Value(), 0);
  history.RunAsStep("Next", [this] { Set(1); });  // the history is not left open
  EXPECT_EQ(history.UndoCount(), 1u);
}

TEST_F(UndoHistoryTest, NothingIsRecordedUnrecordedOrWhileAStateIsPutBack) {
  history.RunUnrecorded([this] { history.RunAsChange("Attack Time", &keyA, [this] { Set(4); }); });
  EXPECT_FALSE(history.CanUndo());
  history.RunAsStep("A", [this] { Set(5); });
  struct TRecordingTarget : IEditTarget {
    TUndoHistory* History = nullptr;
    TEditState State;
    TEditState CaptureEdit() const override { return State; }
    void RestoreEdit(const TEditState& state) override {
      // The window's handlers run as changes while their controls are set.
      History->RunAsChange("Attack Time", this, [&] { State = state; });
    }
  } nested;
  TUndoHistory h(nested);
  nested.History = &h;
  h.RunAsStep("A", [&] { nested.State.Instrument.Attack = 1; });
  h.Undo();
  EXPECT_EQ(h.UndoCount(), 0u);
  EXPECT_EQ(h.RedoCount(), 1u);
}

TEST_F(UndoHistoryTest, ViewsAndTheChangeHookHearOfEveryChange) {
  int views = 0;
  std::vector<bool> bursts;
  history.AddView([&] { ++views; });
  history.OnChange = [&](const TEditState& before, const TEditState& after, bool burst) {
    EXPECT_FALSE(SameState(before, after));
    bursts.push_back(burst);
  };
  Key(&keyA, 1);
  Key(&keyA, 2);  // merged, still heard
  history.RunAsStep("A", [this] { Set(3); });
  history.Undo();
  history.MarkClean();
  EXPECT_EQ(bursts, std::vector<bool>({true, true, false, false}));
  EXPECT_EQ(views, 5);
}

TEST_F(UndoHistoryTest, TheOldestStepsGoBeyondTheLimit) {
  for (size_t i = 1; i <= TUndoHistory::Limit + 2; ++i)
    history.RunAsStep("Step", [&] { Set(static_cast<uint16_t>(i)); });
  EXPECT_EQ(history.UndoCount(), TUndoHistory::Limit);
  while (history.CanUndo()) history.Undo();
  EXPECT_EQ(Value(), 2);
  EXPECT_TRUE(history.Modified());  // the start is out of reach
}

}  // namespace
