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

// Which script runs. AppDir's qping.bat runs only when AppDir and the
// script belong to this user and neither may be written by group or
// others: a shared folder or an unpacked archive could otherwise make the
// program run anyone's script as the user. In its place runs the
// installed copy that came with the program.
struct Choice
{
    QString script;  // the script to start; empty: none may run
    QString refused; // what was refused and why, for the user; empty when AppDir's runs
};
Choice choose(const QString &appDir, const QString &installedScript);

// Starts the chosen script for address in workingDirectory; null when it
// could not be started or none may run.
std::unique_ptr<ChildProcess> start(ProcessLauncher &launcher, const QString &appDir,
                                    const QString &installedScript, const QByteArray &address,
                                    const QString &workingDirectory);

} // namespace PingScript
