#include "ui/UndoHistory.h"

#include <cstring>
#include <utility>

bool SameRecord(const TEditState& a, const TEditState& b) {
  return std::memcmp(&a.Instrument, &b.Instrument, sizeof a.Instrument) == 0;
}

bool SameState(const TEditState& a, const TEditState& b) {
  return SameRecord(a, b) && a.NoteIndex == b.NoteIndex && a.OctaveIndex == b.OctaveIndex &&
         a.SampleCount == b.SampleCount && a.Controls == b.Controls;
}

TUndoHistory::TUndoHistory(IEditTarget& target) : target_(target) {}

// ---- Opening and recording steps

TUndoHistory::TStepScope::TStepScope(TUndoHistory& history, const std::string& name) : history_(history) {
  // A command from the menu or a dialog while a drag is still held ends the drag first,
  // so the two stay separate steps.
  if (history_.gesture_ && history_.depth_ == 1) history_.EndGesture();
  opened_ = history_.Open(name, nullptr);
}

TUndoHistory::TStepScope::~TStepScope() {
  if (opened_) history_.Close();
}

bool TUndoHistory::Open(const std::string& name, TMergeKey mergeKey) {
  if (quiet_ > 0) return false;
  if (depth_++ == 0) {
    open_ = TStep{};
    open_.Name = name;
    open_.MergeKey = mergeKey;
    open_.Before = target_.CaptureEdit();
  }
  return true;
}

void TUndoHistory::Close() noexcept {
  if (--depth_ > 0) return;
  gesture_ = false;
  TStep step = std::move(open_);
  step.After = target_.CaptureEdit();
  if (SameState(step.Before, step.After)) return;  // nothing changed: no step
  step.LastChange = Clock();
  const TEditState before = step.Before, after = step.After;
  const bool burst = step.MergeKey != nullptr;
  Record(std::move(step));
  Notify();
  if (OnChange) OnChange(before, after, burst);
}

bool TUndoHistory::MergesWithTop(const TStep& step) const {
  if (!mergeOpen_ || undo_.empty() || step.MergeKey == nullptr) return false;
  const TStep& top = undo_.back();
  return top.MergeKey == step.MergeKey && step.LastChange - top.LastChange <= BurstGap;
}

void TUndoHistory::Record(TStep step) {
  if (MergesWithTop(step)) {
    TStep& top = undo_.back();
    top.After = step.After;
    top.LastChange = step.LastChange;
    if (SameState(top.Before, top.After)) {  // the burst came back to where it started
      undo_.pop_back();
      mergeOpen_ = false;
    }
    return;
  }
  redo_.clear();
  step.Id = nextId_++;
  mergeOpen_ = step.MergeKey != nullptr;
  undo_.push_back(std::move(step));
  while (undo_.size() > Limit) {
    baseId_ = undo_.front().Id;
    undo_.pop_front();
  }
}

void TUndoHistory::BeginGesture(const std::string& name) {
  if (quiet_ > 0) return;
  EndGesture();
  if (depth_ > 0) return;  // inside another step the press simply joins it
  Open(name, nullptr);
  gesture_ = true;
}

void TUndoHistory::EndGesture() {
  if (gesture_ && depth_ == 1) Close();
}

// ---- Undo and redo

void TUndoHistory::Put(const TEditState& state) {
  TQuiet quiet(*this);
  target_.RestoreEdit(state);
}

void TUndoHistory::Undo() {
  EndGesture();
  if (depth_ > 0 || undo_.empty()) return;
  mergeOpen_ = false;
  Put(undo_.back().Before);  // the step stays where it is if this fails
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
  Notify();
  if (OnChange) OnChange(redo_.back().After, redo_.back().Before, false);
}

void TUndoHistory::Redo() {
  EndGesture();
  if (depth_ > 0 || redo_.empty()) return;
  mergeOpen_ = false;
  Put(redo_.back().After);
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
  Notify();
  if (OnChange) OnChange(undo_.back().Before, undo_.back().After, false);
}

std::string TUndoHistory::UndoCaption() const {
  return undo_.empty() ? "&Undo" : "&Undo " + undo_.back().Name;
}

std::string TUndoHistory::RedoCaption() const {
  return redo_.empty() ? "&Redo" : "&Redo " + redo_.back().Name;
}

// ---- The file's state

void TUndoHistory::MarkClean() {
  EndGesture();
  cleanId_ = Position();
  mergeOpen_ = false;  // a later key change starts a step of its own, so undo finds this point
  Notify();
}

void TUndoHistory::Notify() const {
  for (const auto& view : views_) view();
}
