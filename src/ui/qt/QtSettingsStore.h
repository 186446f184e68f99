#pragma once
// TQtSettingsStore: the remembered files and folders in QSettings, in the user's XDG
// config folder ($XDG_CONFIG_HOME/wobbletrone/wobbletrone.conf, ~/.config by default).
// A missing file starts empty; a damaged or unreadable one counts as empty, and a damaged
// one is written over where it can be. Every change is written at once.
#include <QSettings>

#include "ui/FileHistory.h"

class TQtSettingsStore : public ISettingsStore {
 public:
  TQtSettingsStore();  // the file in the config folder as it is named now
  std::vector<std::string> Values(const std::string& key) const override;
  void SetValues(const std::string& key, const std::vector<std::string>& values) override;

  QString FileName() const { return settings_.fileName(); }

 private:
  mutable QSettings settings_;
};

// $XDG_CONFIG_HOME/wobbletrone/wobbletrone.conf, read from the environment on each call.
QString SettingsFileName();
