#pragma once
// Control models: each keeps its value, runs its handler at once (nested inside
// the setter) and only when the value really changes, and tells its views.
// Construction with initial values runs no handler.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TNotifyEvent = std::function<void()>;

// Common to all controls: enabled state, hint, and the views that follow the model.
class TControl {
 public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  std::string Hint;
  // A view registers here to follow value and state changes; views never run handlers.
  void AddView(TNotifyEvent view) { views_.push_back(std::move(view)); }
  // Runs around each change of the value together with its views and handler (for a
  // button, each click), so that the window can make it one step of its undo history.
  // Unset, the change runs by itself.
  std::function<void(const TNotifyEvent& change)> AroundChange;

 protected:
  void NotifyViews();
  void Change(const TNotifyEvent& change);

 private:
  bool enabled_ = true;
  bool visible_ = true;
  std::vector<TNotifyEvent> views_;
};

class TScrollBar : public TControl {
 public:
  TScrollBar(int32_t min, int32_t max, int32_t position, int32_t smallChange, int32_t largeChange);
  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Position() const { return position_; }
  int32_t SmallChange() const { return smallChange_; }
  int32_t LargeChange() const { return largeChange_; }
  void SetPosition(int32_t position);  // clamped to Min..Max
  TNotifyEvent OnChange;
  // A mouse button held on the bar (thumb, arrow or track) until it is let go: Press runs
  // OnPress unless the bar is pressed already, Release runs OnRelease only after a press.
  bool Pressed() const { return pressed_; }
  void Press();
  void Release();
  TNotifyEvent OnPress, OnRelease;

 private:
  int32_t min_, max_, position_, smallChange_, largeChange_;
  bool pressed_ = false;
};

class TRadioGroup : public TControl {
 public:
  TRadioGroup(std::string caption, std::vector<std::string> items, int32_t itemIndex);
  const std::string& Caption() const { return caption_; }
  const std::vector<std::string>& Items() const { return items_; }
  int32_t ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int32_t index);  // beyond the last item chooses the last; below 0 chooses none (-1)
  TNotifyEvent OnClick;

 private:
  std::string caption_;
  std::vector<std::string> items_;
  int32_t itemIndex_;
};

class TCheckBox : public TControl {
 public:
  TCheckBox(std::string caption, bool checked);
  const std::string& Caption() const { return caption_; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  TNotifyEvent OnClick;

 private:
  std::string caption_;
  bool checked_;
};

class TEditBox : public TControl {
 public:
  explicit TEditBox(std::string text = {});
  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  TNotifyEvent OnChange;

 private:
  std::string text_;
};

class TLabel : public TControl {
 public:
  explicit TLabel(std::string caption = {});
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

 private:
  std::string caption_;
};

// A push button: Click runs OnClick when the button is enabled.
class TButton : public TControl {
 public:
  explicit TButton(std::string caption);
  const std::string& Caption() const { return caption_; }
  void Click();
  TNotifyEvent OnClick;

 private:
  std::string caption_;
};
