#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class ChildProcess;

class ProcessLauncher;

// The contract with the companion script: qping.bat in AppDir is started
// with the address as its one argument, in a working folder (AppDir
// itself, or a private one); it leaves the ping output in qping.tmp in
// that folder, put in place in one step. The script is a POSIX shell
// script: no shell ever reads the address itself.
namespace PingScript {

inline QString scriptName()
{
    return QStringLiteral("qping.bat");
}
inline QString outputName()
{
    return QStringLiteral("qping.tmp");
}

// Whether the script is run for address at all: the no-server address
// "127.0.0.0", and any address that isPingableAddress refuses, fail at once.
bool runsFor(const QByteArray &address);

// Starts the script of appDir for address in workingDirectory; null when
// it could not be started.
std::unique_ptr<ChildProcess> start(ProcessLauncher &launcher, const QString &appDir,
                                    const QByteArray &address, const QString &workingDirectory);

} // namespace PingScript
