/*
 * Checks that the program icon has each installed square size and that SetDesktopIdentity sets the
 * application's desktop file name and window icon.
 */
#include "app/DesktopIdentity.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(DesktopIdentity, TheWindowIconHasEverySizeOfTheInstalledOne) {
  const QIcon icon = ProgramIcon();
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    EXPECT_EQ(icon.pixmap(size).size(), QSize(size, size)) << size;
  }
}

TEST(DesktopIdentity, TheApplicationCarriesItsIdAndIcon) {
  SetDesktopIdentity();
  EXPECT_EQ(QGuiApplication::desktopFileName(), "org.wobbletrone.Wobbletrone");
  EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
  // Eight, the number of sizes listed in the first test.
  EXPECT_EQ(QGuiApplication::windowIcon().availableSizes().size(), 8);
}

}  // namespace
