// The rendering progress dialog as the renderer sees it.
#include <gtest/gtest.h>

#include "ui/ProgressForm.h"

namespace {

// A new form is hidden, both size labels read 0Kb and the gauge stands at 0.
TEST(ProgressView, BuiltHiddenWithEmptyLabels) {
  TProgressViewForm form;
  EXPECT_EQ(form.Caption(), "Sound Rendering Progress");
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.Label1.Caption(), "0Kb");
  EXPECT_EQ(form.Label2.Caption(), "0Kb");
  EXPECT_EQ(form.Gauge1.Progress(), 0);
}

// Values set through IProgress are held within 0 to 100: 101 and 1000000 read back as 100, and -1
// as 0.
TEST(ProgressView, GaugeIsHeldWithinZeroToHundred) {
  TProgressViewForm form;
  IProgress& progress = form;
  const std::pair<int, int> cases[] = {{50, 50}, {100, 100}, {101, 100}, {-1, 0}, {0, 0}, {1000000, 100}};
  for (const auto& [set, shown] : cases) {
    progress.SetGaugeProgress(set);
    EXPECT_EQ(progress.GaugeProgress(), shown) << "set " << set;
  }
}

// The view callback runs only when the held value changes, so setting 101 after 100 paints nothing
// more.
TEST(ProgressView, GaugeTellsItsViewOnlyOfRealChanges) {
  TProgressViewForm form;
  int repaints = 0;
  form.Gauge1.AddView([&] { ++repaints; });
  form.SetGaugeProgress(100);
  form.SetGaugeProgress(101);  // held at 100: nothing new to paint
  EXPECT_EQ(repaints, 1);
}

// Show, ShowGauge, SetSizeText and Hide act on the form; the size text goes to Label2 and leaves
// Label1 as it was.
TEST(ProgressView, RendererInterfaceDrivesTheForm) {
  TProgressViewForm form;
  IProgress& progress = form;
  form.Gauge1.SetVisible(false);
  progress.Show();
  EXPECT_TRUE(form.Visible());
  progress.ShowGauge();
  EXPECT_TRUE(form.Gauge1.Visible());
  progress.SetSizeText("430");
  EXPECT_EQ(form.Label2.Caption(), "430");
  EXPECT_EQ(form.Label1.Caption(), "0Kb");
  progress.Hide();
  EXPECT_FALSE(form.Visible());
}

}  // namespace
