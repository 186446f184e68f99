/*
 * Implements the control models: a setter given the current value does nothing, and a real change
 * runs inside Change, which hands it to AroundChange when set, so value, views and handler form
 * one step. Enabled, visible and label caption changes only tell the views.
 */
#include "ui/Controls.h"

#include <algorithm>

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  NotifyViews();
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  NotifyViews();
}

void TControl::NotifyViews() {
  for (auto& view : views_) view();
}

void TControl::Change(const TNotifyEvent& change) {
  if (AroundChange)
    AroundChange(change);
  else
    change();
}

TScrollBar::TScrollBar(int32_t min, int32_t max, int32_t position, int32_t smallChange,
                       int32_t largeChange)
    : min_(min), max_(max), position_(std::clamp(position, min, max)),
      smallChange_(smallChange), largeChange_(largeChange) {}

void TScrollBar::SetPosition(int32_t position) {
  // Clamped before comparing, so a value beyond Max while already at Max changes nothing and runs
  // no handler.
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  // Change runs the lambda before returning, so the captured local position is still alive.
  Change([&] {
    position_ = position;
    NotifyViews();
    if (OnChange) OnChange();
  });
}

void TScrollBar::Press() {
  if (pressed_) return;
  pressed_ = true;
  if (OnPress) OnPress();
}

void TScrollBar::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (OnRelease) OnRelease();
}

TRadioGroup::TRadioGroup(std::string caption, std::vector<std::string> items, int32_t itemIndex)
    : caption_(std::move(caption)), items_(std::move(items)), itemIndex_(itemIndex) {}

void TRadioGroup::SetItemIndex(int32_t index) {
  // With three items, 7 becomes 2 and -5 becomes -1; with no items last is -1, so every index
  // becomes -1.
  const int32_t last = static_cast<int32_t>(items_.size()) - 1;
  if (index > last) index = last;
  if (index < 0) index = -1;
  if (index == itemIndex_) return;
  Change([&] {
    itemIndex_ = index;
    NotifyViews();
    if (OnClick) OnClick();
  });
}

TCheckBox::TCheckBox(std::string caption, bool checked)
    : caption_(std::move(caption)), checked_(checked) {}

void TCheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  Change([&] {
    checked_ = checked;
    NotifyViews();
    if (OnClick) OnClick();
  });
}

TEditBox::TEditBox(std::string text) : text_(std::move(text)) {}

void TEditBox::SetText(const std::string& text) {
  if (text == text_) return;
  Change([&] {
    text_ = text;
    NotifyViews();
    if (OnChange) OnChange();
  });
}

TLabel::TLabel(std::string caption) : caption_(std::move(caption)) {}

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  NotifyViews();
}

TButton::TButton(std::string caption) : caption_(std::move(caption)) {}

void TButton::Click() {
  // The handler itself is the change, so AroundChange wraps every click of an enabled button; a
  // disabled button or one without OnClick does nothing.
  if (Enabled() && OnClick) Change(OnClick);
}
