#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which windows belong to a game client, and which console lines can be
// typed into one. Plain logic; the X11 layer asks it.
namespace GameClients {

// The window class names of the game clients the program can drive.
QStringList knownClasses();

// Whether a window of this class (the two parts of WM_CLASS, either may
// be empty) is a known client: a part equals a known name in any letter
// case, or begins with it followed by "-", "_" or "." (a build variant
// such as darkplaces-sdl or ezquake-linux-x86_64).
bool isKnownClient(const QString &resName, const QString &resClass);

// What the finder knows of a top-level window.
struct WindowInfo
{
    QString title;
    QString resName;
    QString resClass;
};

// The first of the windows (listed topmost first) that is a known
// client; -1 for none.
qsizetype pickClient(const QList<WindowInfo> &windows);

// Whether line can be typed into a game console: printable ASCII only,
// without the console keys "`" and "~" (they close the console). Control
// characters would end the line early or act as keys of their own.
bool isTypeable(const QString &line);

} // namespace GameClients
