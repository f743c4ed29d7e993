#include "probe/pingscript.h"

#include "platform/processlauncher.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace PingScript {

std::unique_ptr<ChildProcess> start(ProcessLauncher &launcher, const QString &appDir,
                                    const QByteArray &address, const QString &workingDirectory)
{
    const QString script = QDir(appDir).filePath(scriptName());
    return launcher.startChild(u"/bin/sh"_s, {script, QString::fromLatin1(address)},
                               workingDirectory);
}

} // namespace PingScript
