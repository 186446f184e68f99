#include "ui/qt/QtSettingsStore.h"

#include <QFile>
#include <QStandardPaths>

QString SettingsFileName() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/wobbletrone/wobbletrone.conf");
}

// The name is given in full: QSettings would keep the config folder it found first for
// the whole process.
TQtSettingsStore::TQtSettingsStore() : settings_(SettingsFileName(), QSettings::NativeFormat) {
  // Whatever a damaged file held is not trusted; an unreadable one gives nothing anyway.
  if (settings_.status() != QSettings::NoError) settings_.clear();
}

std::vector<std::string> TQtSettingsStore::Values(const std::string& key) const {
  settings_.sync();  // picks up what another running copy of the program wrote
  std::vector<std::string> values;
  for (const QString& value : settings_.value(QString::fromStdString(key)).toStringList())
    values.push_back(QFile::encodeName(value).toStdString());
  return values;
}

void TQtSettingsStore::SetValues(const std::string& key, const std::vector<std::string>& values) {
  QStringList list;
  for (const std::string& value : values) list << QFile::decodeName(QByteArray::fromStdString(value));
  settings_.setValue(QString::fromStdString(key), list);
  settings_.sync();  // a failed write is not reported: the program carries on without it
}
