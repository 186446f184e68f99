// The instrument settings dialog: name and length on a scratch copy.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "UiFakes.h"
#include "ui/Application.h"

namespace {

// Builds the whole application on a fake player and screen. settings and engine are declared after
// app, so they bind to its members once it exists.
class SettingsFormTest : public ::testing::Test {
 protected:
  FakeWavePlayer waveOut;
  FakeScreen screen;
  TWobbletrone app{waveOut, screen, DesktopColor};
  TSettingsForm& settings = app.SettingsForm;
  TEngine& engine = app.Engine;
};

// The bar runs from 1 to 5000, and each position stands for 125 ms, so the start position 6 is the
// 750 ms shown as 0.750 sec.
TEST_F(SettingsFormTest, BuiltHiddenWithItsControls) {
  EXPECT_EQ(settings.Caption(), "Instrument Settings");
  EXPECT_FALSE(settings.Visible());
  EXPECT_EQ(settings.Label2.Caption(), "Instrument Name:");
  EXPECT_EQ(settings.Label1.Caption(), "Instrument Length:");
  EXPECT_EQ(settings.Label3.Caption(), "0.750 sec");
  EXPECT_EQ(settings.InstrNameEB.Text(), "");
  EXPECT_EQ(settings.ISLenSB.Min(), 1);
  EXPECT_EQ(settings.ISLenSB.Max(), 5000);
  EXPECT_EQ(settings.ISLenSB.Position(), 6);
  EXPECT_EQ(settings.ISLenSB.SmallChange(), 1);
  EXPECT_EQ(settings.ISLenSB.LargeChange(), 4);
  EXPECT_EQ(settings.Done.Caption(), "Done");
  EXPECT_EQ(settings.Cancel.Caption(), "Cancel");
}

TEST_F(SettingsFormTest, ShowingTheDefaultInstrument) {
  // The buffer's address is kept to prove that Done with an unchanged length reuses the buffer.
  const int16_t* buffer = engine.SampleBuffer.data();
  settings.Show();
  EXPECT_TRUE(settings.Visible());
  EXPECT_EQ(settings.ISLenSB.Position(), 6);
  EXPECT_EQ(settings.Label3.Caption(), "0.750 sec");
  EXPECT_EQ(settings.InstrNameEB.Text(), "");  // the 40 blanks are padding only
  EXPECT_FALSE(settings.LengthChanged);
  settings.Done.Click();
  EXPECT_FALSE(settings.Visible());
  EXPECT_EQ(engine.SampleCount, 33075);
  EXPECT_EQ(engine.SampleBuffer.data(), buffer);  // the same buffer, untouched
}

TEST_F(SettingsFormTest, LengthBarAndDone) {
  // A non-zero first sample lets the test show below that Done replaced the buffer with a silent
  // one.
  engine.SampleBuffer[0] = 77;  // stands for a rendered sample
  settings.Show();
  // Position 8 is 8 × 125 = 1000 ms, which at 44.1 samples per ms gives 44100 samples.
  settings.ISLenSB.SetPosition(8);
  EXPECT_EQ(settings.Label3.Caption(), "1.000 sec");
  EXPECT_TRUE(settings.LengthChanged);
  settings.Done.Click();
  EXPECT_EQ(engine.Instrument.InstrLength, 1000);
  EXPECT_EQ(engine.SampleCount, 44100);
  ASSERT_EQ(engine.SampleBuffer.size(), 44100u);
  EXPECT_EQ(engine.SampleBuffer[0], 0);
}

// The display always shows what an export would write: after Done with a changed length
// (also one moved and moved back) the trace of the new, silent buffer, on the paint box
// too; Done without a change and Cancel leave the rendered trace.
TEST_F(SettingsFormTest, DoneWithAChangedLengthShowsTheSilentBuffer) {
  FakePaintBox paintBox;
  app.Display.SetPaintBox(&paintBox);
  // flat is true when every inner row is black except row 49, which is not: the trace of a silent
  // buffer. The top and bottom rows are skipped.
  const auto flat = [&] {
    const TWaveBitmap& bitmap = app.Display.Bitmap();
    for (int x = 0; x < bitmap.Width(); ++x)
      for (int y = 1; y < bitmap.Height() - 1; ++y)
        if ((bitmap.Pixel(x, y) == clBlack) != (y == 49)) return false;
    return true;
  };
  app.MainForm.OscRGroup.SetItemIndex(1);
  // Each case starts from a fresh preview that must not look flat, so a flat display afterwards
  // can only come from the case's own action.
  const auto preview = [&] {
    app.MainForm.PreviewClick();
    ASSERT_FALSE(flat());
  };
  struct {
    const char* what;
    std::function<void()> act;
    bool redrawn;
  } cases[] = {
      {"new length", [&] { settings.Show(); settings.ISLenSB.SetPosition(8); settings.Done.Click(); }, true},
      {"moved back", [&] { settings.Show(); settings.ISLenSB.SetPosition(9); settings.ISLenSB.SetPosition(8);
                           settings.Done.Click(); }, true},
      {"cancel, then done", [&] { settings.Show(); settings.ISLenSB.SetPosition(3); settings.Cancel.Click();
                                  settings.Show(); settings.Done.Click(); }, true},
      {"unchanged", [&] { settings.Show(); settings.Done.Click(); }, false},
      {"cancelled", [&] { settings.Show(); settings.ISLenSB.SetPosition(20); settings.Cancel.Click(); }, false},
  };
  for (const auto& c : cases) {
    preview();
    // Draws must grow by exactly one when the display is redrawn, and not at all otherwise.
    const int draws = paintBox.Draws;
    c.act();
    EXPECT_EQ(flat(), c.redrawn) << c.what;
    EXPECT_EQ(paintBox.Draws, draws + (c.redrawn ? 1 : 0)) << c.what;
    if (c.redrawn) {
      EXPECT_EQ(engine.SampleBuffer, std::vector<int16_t>(engine.SampleBuffer.size(), 0)) << c.what;
    }
  }
}

// Count = length in ms × 44.1, with halves rounded to even. Position 1 is 125 ms → 5512.5 → 5512,
// position 3 is 375 ms → 16537.5 → 16538, and position 5000 is 625000 ms → 27562500.
TEST_F(SettingsFormTest, SampleCountsRoundHalvesToEven) {
  const std::pair<int, int32_t> cases[] = {{1, 5512}, {3, 16538}, {6, 33075}, {5000, 27562500}};
  for (const auto& [position, count] : cases) {
    settings.Show();
    settings.ISLenSB.SetPosition(position);
    settings.Done.Click();
    EXPECT_EQ(engine.SampleCount, count) << "position " << position;
    EXPECT_EQ(engine.SampleBuffer.size(), static_cast<size_t>(count));
    EXPECT_EQ(engine.Instrument.InstrLength, position * 125);
  }
  settings.Show();
  EXPECT_EQ(settings.Label3.Caption(), "625.000 sec");
}

TEST_F(SettingsFormTest, CancelLeavesEverything) {
  // The record's bytes and the buffer's address are taken first, to show that Cancel writes
  // neither.
  const auto record = BytesOf(engine.Instrument);
  const int16_t* buffer = engine.SampleBuffer.data();
  settings.Show();
  settings.ISLenSB.SetPosition(8);
  settings.InstrNameEB.SetText("Kick");
  settings.Cancel.Click();
  EXPECT_FALSE(settings.Visible());
  EXPECT_EQ(BytesOf(engine.Instrument), record);
  EXPECT_EQ(engine.SampleCount, 33075);
  EXPECT_EQ(engine.SampleBuffer.data(), buffer);
  EXPECT_EQ(settings.InstrNameEB.Text(), "Kick");  // kept until the next show
}

// Show puts the bar back at the instrument's position but leaves LengthChanged set from the
// cancelled edit. Done therefore makes a fresh buffer even at the same length.
TEST_F(SettingsFormTest, ShowAgainAfterCancelMovesTheBarBack) {
  settings.Show();
  settings.ISLenSB.SetPosition(10);
  settings.Cancel.Click();
  settings.Show();
  EXPECT_EQ(settings.ISLenSB.Position(), 6);
  EXPECT_EQ(settings.Label3.Caption(), "0.750 sec");
  EXPECT_TRUE(settings.LengthChanged);
  engine.SampleBuffer[5] = 9;
  settings.Done.Click();
  EXPECT_EQ(engine.Instrument.InstrLength, 750);
  EXPECT_EQ(engine.SampleCount, 33075);
  EXPECT_EQ(engine.SampleBuffer[5], 0);  // a new, unrendered buffer
}

TEST_F(SettingsFormTest, LengthsOffTheBarsSteps) {
  engine.Instrument.InstrLength = 800;  // only a loaded file brings such a length
  settings.Show();
  EXPECT_EQ(settings.ISLenSB.Position(), 6);
  EXPECT_FALSE(settings.LengthChanged);
  settings.Done.Click();
  EXPECT_EQ(engine.Instrument.InstrLength, 800);
  EXPECT_EQ(engine.SampleCount, 33075);

  engine.Instrument.InstrLength = 100;
  settings.Show();
  EXPECT_EQ(settings.ISLenSB.Position(), 1);
  EXPECT_EQ(settings.Label3.Caption(), "0.125 sec");
}

// A 41st character beeps and is dropped, keeping the first forty; exactly forty characters do not
// beep.
TEST_F(SettingsFormTest, NameBoxKeepsFortyCharacters) {
  settings.Show();
  settings.InstrNameEB.SetText(std::string(40, ' ') + "x");  // a 41st character typed
  EXPECT_EQ(screen.Beeps, 1);
  EXPECT_EQ(settings.InstrNameEB.Text(), std::string(40, ' '));

  settings.InstrNameEB.SetText(std::string(39, 'a') + "bc");
  EXPECT_EQ(screen.Beeps, 2);
  EXPECT_EQ(settings.InstrNameEB.Text(), std::string(39, 'a') + "b");

  settings.InstrNameEB.SetText(std::string(40, 'z'));
  EXPECT_EQ(screen.Beeps, 2);  // forty is allowed
}

// Done pads the typed name with spaces to forty bytes, so an empty name becomes forty blanks.
TEST_F(SettingsFormTest, NamesArePaddedWithSpaces) {
  const std::pair<std::string, std::string> cases[] = {
      {"", std::string(40, ' ')},
      {"Kick1", "Kick1" + std::string(35, ' ')},
      {std::string(40, 'q'), std::string(40, 'q')},
  };
  for (const auto& [typed, stored] : cases) {
    settings.Show();
    settings.InstrNameEB.SetText(typed);
    settings.Done.Click();
    EXPECT_EQ(Name(engine.Instrument), stored);
  }
}

// The box shows the name without its padding, so a character can be typed into it; Done
// pads it again and the record's bytes come back unchanged.
TEST_F(SettingsFormTest, NameBoxShowsTheNameWithoutItsPadding) {
  // Only trailing blanks are removed for display; leading and inner spaces, and a full
  // forty-character name, are shown as stored.
  const std::pair<std::string, std::string> cases[] = {
      {std::string(40, ' '), ""},
      {"Bass drum" + std::string(31, ' '), "Bass drum"},
      {"  Lead  x" + std::string(31, ' '), "  Lead  x"},
      {std::string(40, 'q'), std::string(40, 'q')},
  };
  for (const auto& [stored, shown] : cases) {
    // Every stored string here is exactly forty bytes long, so this copy fills the whole field.
    std::memcpy(engine.Instrument.InstrName, stored.data(), 40);
    settings.Show();
    EXPECT_EQ(settings.InstrNameEB.Text(), shown);
    settings.Done.Click();
    EXPECT_EQ(Name(engine.Instrument), stored);
  }
  settings.Show();
  // The padding is not in the box, so one more typed character stays under the forty limit and no
  // beep sounds.
  settings.InstrNameEB.SetText("Bass drum!");  // one character typed
  EXPECT_EQ(screen.Beeps, 0);
  settings.Done.Click();
  EXPECT_EQ(Name(engine.Instrument), "Bass drum!" + std::string(30, ' '));
}

// Main-window edits made while the dialog is open survive Done, which applies only the name and
// the length. Position 4 is 4 × 125 = 500 ms, which gives 22050 samples.
TEST_F(SettingsFormTest, DoneKeepsMainWindowEditsMadeWhileOpen) {
  settings.Show();
  app.MainForm.OverdriveSB.SetPosition(55);
  app.MainForm.IncNote.Click();
  app.MainForm.OscRGroup.SetItemIndex(1);
  settings.InstrNameEB.SetText("Lead");
  settings.ISLenSB.SetPosition(4);
  settings.Done.Click();
  EXPECT_EQ(engine.Instrument.Overdrive, 55);
  EXPECT_EQ(engine.Instrument.NoteFreq, 277.0f);
  EXPECT_EQ(engine.Instrument.OscShape, 1);
  EXPECT_EQ(Name(engine.Instrument), "Lead" + std::string(36, ' '));
  EXPECT_EQ(engine.Instrument.InstrLength, 500);
  EXPECT_EQ(engine.SampleCount, 22050);
}

// A second Show on a dialog already open keeps the edited bar and the flag instead of reloading
// them from the instrument.
TEST_F(SettingsFormTest, ShowingAnOpenDialogTakesNoNewCopy) {
  settings.Show();
  settings.ISLenSB.SetPosition(12);
  settings.Show();  // only brought to the front
  EXPECT_EQ(settings.ISLenSB.Position(), 12);
  EXPECT_TRUE(settings.LengthChanged);
}

}  // namespace
