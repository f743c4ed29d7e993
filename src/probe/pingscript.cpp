#include "probe/pingscript.h"

#include "platform/processlauncher.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace PingScript {

bool start(ProcessLauncher &launcher, const QString &appDir, const QByteArray &address)
{
    const QString script = QDir(appDir).filePath(scriptName());
    return launcher.startDetached(u"/bin/sh"_s, {script, QString::fromLatin1(address)}, appDir,
                                  ProcessLauncher::Window::Hidden);
}

} // namespace PingScript
