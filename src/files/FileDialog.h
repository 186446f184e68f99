#pragma once
// TFileDialog: an open or save dialog as the file commands see it. The name and the
// filter are kept from one confirmed use to the next and left unchanged on cancel.
#include <string>

class TFileDialog {
 public:
  explicit TFileDialog(std::string filter) : Filter(std::move(filter)) {}
  virtual ~TFileDialog() = default;
  // Shows the dialog proposing FileName and FilterIndex; on confirm stores the chosen
  // path and filter (1-based) and returns true; on cancel changes nothing and returns false.
  virtual bool Execute() = 0;

  std::string Filter;       // "text|pattern|text|pattern..."
  std::string FileName;     // empty at start
  int FilterIndex = 1;
};
