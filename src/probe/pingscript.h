#pragma once

#include <QByteArray>
#include <QString>

class ProcessLauncher;

// The contract with the companion script: qping.bat in AppDir is started
// with the address as its one argument, hidden, in AppDir, without
// waiting; it leaves the ping output in qping.tmp there, put in place in
// one step. The script is a POSIX shell script: no shell ever reads the
// address itself.
namespace PingScript {

inline QString scriptName()
{
    return QStringLiteral("qping.bat");
}
inline QString outputName()
{
    return QStringLiteral("qping.tmp");
}

bool start(ProcessLauncher &launcher, const QString &appDir, const QByteArray &address);

} // namespace PingScript
