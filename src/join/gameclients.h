#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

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
    // The process that made it (_NET_WM_PID); 0 when it does not say.
    qint64 pid = 0;
};

// The first of the windows (listed topmost first) that is a known
// client; -1 for none.
qsizetype pickClient(const QList<WindowInfo> &windows);

// The window to paste into: the first (topmost) of the windows whose
// title is wanted in any letter case, exactly, and whose process is the
// game's (isGame, given the window's process); -1 for none. A terminal or
// a file manager showing a folder named "quake" never is: the game did
// not make it.
qsizetype pickPasteWindow(const QList<WindowInfo> &windows, const QString &wanted,
                          const std::function<bool(qint64 pid)> &isGame);

// Whether line can be typed into a game console: printable ASCII only,
// without the console keys "`" and "~" (they close the console). Control
// characters would end the line early or act as keys of their own.
bool isTypeable(const QString &line);

} // namespace GameClients
