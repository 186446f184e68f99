#include "app/DesktopIdentity.h"

#include <QDir>
#include <QGuiApplication>

// The resource is compiled into a static library, so it is registered by hand; outside
// any namespace, as the macro asks.
static void InitIconResource() { Q_INIT_RESOURCE(wobbletrone); }

QIcon ProgramIcon() {
  InitIconResource();
  QIcon icon;
  const QDir sizes(QStringLiteral(":/icons"));
  for (const QString& name : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(name));
  return icon;
}

void SetDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(ApplicationId));
  QGuiApplication::setWindowIcon(ProgramIcon());
}
