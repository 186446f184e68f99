// The Qt tests run real widgets on the offscreen platform, also when test discovery runs
// this binary at build time without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "ui/qt/ErrorDisplay.h"

int main(int argc, char* argv[]) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    static std::string dir = "/tmp/wobble-qt-test-XXXXXX";
    if (mkdtemp(dir.data())) setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  QApplication::setApplicationName(ApplicationTitle);
  QApplication::setQuitOnLastWindowClosed(false);  // each test closes its own windows
  return RUN_ALL_TESTS();
}
