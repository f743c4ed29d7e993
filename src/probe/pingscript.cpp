/*
 * Decides which addresses qping.bat is run for and launches it through the process launcher; start
 * checks nothing itself, so ask runsFor first.
 */
#include "probe/pingscript.h"

#include "platform/processlauncher.h"
#include "probe/pingoutput.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace PingScript {

bool runsFor(const QByteArray &address)
{
    return address != "127.0.0.0" && isPingableAddress(address);
}

std::unique_ptr<ChildProcess> start(ProcessLauncher &launcher, const QString &appDir,
                                    const QByteArray &address, const QString &workingDirectory)
{
    const QString script = QDir(appDir).filePath(scriptName());
    // sh gets the script as an argument, so it needs no execute permission.
    return launcher.startChild(u"/bin/sh"_s, {script, QString::fromLatin1(address)},
                               workingDirectory);
}

} // namespace PingScript
