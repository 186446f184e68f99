#pragma once
// TUndoHistory: the user's actions as steps that can be undone and redone. A step keeps
// the edit state (record, note selection, lock, sample length) from before and after the
// action; undo and redo hand one of them back to the window, which sets its controls.
// Whatever an action changes through nested handlers joins the one step the action opened.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/BarScales.h"
#include "engine/Instrument.h"

// Where the main window's value controls stand. The record alone does not fix it: right
// after start-up the amplification bars stand at 10 while the record holds 1.0.
struct TWindowControls {
  std::array<int32_t, std::size(AllBars)> Bars{};  // positions, in AllBars order
  int32_t OscItem = 0;
  int32_t LFOItem = 0;
  bool Envelope = false;           // VEnvCB
  bool AmpLock = false;            // ALockBox
  bool operator==(const TWindowControls&) const = default;
};

// Everything one step can change.
struct TEditState {
  TInstrument Instrument{};     // the 96-byte record
  uint8_t NoteIndex = 0;        // the note selection, which the note label shows
  uint8_t OctaveIndex = 0;
  int32_t SampleCount = 0;      // the sample length the settings dialog's Done sets
  TWindowControls Controls;
};
bool SameState(const TEditState& a, const TEditState& b);  // byte for byte
bool SameRecord(const TEditState& a, const TEditState& b);  // the 96 bytes only

// What the history works on: takes the current state and puts a kept one back.
class IEditTarget {
 public:
  virtual ~IEditTarget() = default;
  virtual TEditState CaptureEdit() const = 0;
  virtual void RestoreEdit(const TEditState& state) = 0;  // runs with recording off
};

class TUndoHistory {
 public:
  using TClock = std::function<std::chrono::steady_clock::time_point()>;
  using TMergeKey = const void*;  // the control whose key or wheel changes merge; nullptr: none

  // Key or wheel changes of one control merge while each follows the last within this.
  static constexpr std::chrono::milliseconds BurstGap{1000};
  static constexpr std::size_t Limit = 10000;  // steps kept; the oldest go first

  explicit TUndoHistory(IEditTarget& target);
  TUndoHistory(const TUndoHistory&) = delete;
  TUndoHistory& operator=(const TUndoHistory&) = delete;

  // One user command as one named step ("Randomize", "New Instrument"). Ends a drag that
  // is still open first; inside another step it simply joins that one. Exceptions pass
  // through, and whatever changed before them is still recorded.
  template <class TAction>
  void RunAsStep(const std::string& name, TAction&& action) {
    TStepScope scope(*this, name);
    action();
  }
  // The same as a scope: the step opens here and is recorded when the scope ends.
  class TStepScope {
   public:
    TStepScope(TUndoHistory& history, const std::string& name);
    ~TStepScope();
    TStepScope(const TStepScope&) = delete;
    TStepScope& operator=(const TStepScope&) = delete;

   private:
    TUndoHistory& history_;
    bool opened_;
  };

  // A control's change as a step of its own, unless a step is open. Changes with the same
  // merge key that follow each other (nothing between, each within BurstGap) make one step.
  template <class TAction>
  void RunAsChange(const std::string& name, TMergeKey mergeKey, TAction&& action) {
    TOpenScope scope(*this, name, mergeKey);
    action();
  }

  // A press on a control until its release (a drag of a scroll bar): one step. A second
  // press ends the first; a release without a press, or after a command ended it, is ignored.
  void BeginGesture(const std::string& name);
  void EndGesture();

  // Runs action with nothing recorded: the window's start-up.
  template <class TAction>
  void RunUnrecorded(TAction&& action) {
    TQuiet quiet(*this);
    action();
  }

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::string UndoCaption() const;  // "&Undo Sweep Time", or "&Undo" with nothing to undo
  std::string RedoCaption() const;  // "&Redo Sweep Time", or "&Redo"
  // Each puts back one step's state; nothing happens with nothing to do or while an
  // action is still open. A drag still open is ended first.
  void Undo();
  void Redo();
  std::size_t UndoCount() const { return undo_.size(); }
  std::size_t RedoCount() const { return redo_.size(); }

  // Modified: some step lies between the state now and the last MarkClean (New, Open and
  // Save Instrument mark it); undoing back to that point makes it clean again.
  bool Modified() const { return Position() != cleanId_; }
  void MarkClean();

  // A view follows the texts, the greying and the modified mark.
  void AddView(std::function<void()> view) { views_.push_back(std::move(view)); }
  // Called after every recorded change (merged or not) with its own before and after, and
  // after each undo and redo; burst is true for a key or wheel change, which more of the
  // same may follow.
  std::function<void(const TEditState& before, const TEditState& after, bool burst)> OnChange;

  TClock Clock = [] { return std::chrono::steady_clock::now(); };  // tests move time by hand

 private:
  struct TStep {
    std::string Name;
    TEditState Before, After;
    uint64_t Id = 0;
    TMergeKey MergeKey = nullptr;
    std::chrono::steady_clock::time_point LastChange{};
  };
  class TOpenScope {
   public:
    TOpenScope(TUndoHistory& history, const std::string& name, TMergeKey mergeKey)
        : history_(history), opened_(history.Open(name, mergeKey)) {}
    ~TOpenScope() {
      if (opened_) history_.Close();
    }
    TOpenScope(const TOpenScope&) = delete;
    TOpenScope& operator=(const TOpenScope&) = delete;

   private:
    TUndoHistory& history_;
    bool opened_;
  };
  class TQuiet {
   public:
    explicit TQuiet(TUndoHistory& history) : history_(history) { ++history_.quiet_; }
    ~TQuiet() { --history_.quiet_; }
    TQuiet(const TQuiet&) = delete;
    TQuiet& operator=(const TQuiet&) = delete;

   private:
    TUndoHistory& history_;
  };

  bool Open(const std::string& name, TMergeKey mergeKey);  // false while nothing is recorded
  void Close() noexcept;
  void Record(TStep step);
  bool MergesWithTop(const TStep& step) const;
  void Put(const TEditState& state);
  uint64_t Position() const { return undo_.empty() ? baseId_ : undo_.back().Id; }
  void Notify() const;

  IEditTarget& target_;
  std::deque<TStep> undo_;      // oldest first
  std::vector<TStep> redo_;     // the next to redo last
  TStep open_;                  // the step being recorded while depth_ > 0
  int depth_ = 0;               // open steps, nested
  bool gesture_ = false;        // the outermost open step is a press held down
  int quiet_ = 0;               // nothing is recorded while above 0
  bool mergeOpen_ = false;      // the top step may still take the next change of its control
  uint64_t nextId_ = 1;
  uint64_t baseId_ = 0;         // the position with every kept step undone
  uint64_t cleanId_ = 0;        // the position the file matches
  std::vector<std::function<void()>> views_;
};
