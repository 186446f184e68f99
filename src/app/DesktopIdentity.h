#pragma once
// How the desktop knows the program: its application id, which names the desktop entry,
// the metainfo and the icons, and the window icon, the one installed in the hicolor tree.
#include <QIcon>

constexpr const char* ApplicationId = WOBBLE_APP_ID;

// Every size of the icon, from the program's resources.
QIcon ProgramIcon();
// Sets the desktop file name and the icon of every window. Needs the application object.
void SetDesktopIdentity();
