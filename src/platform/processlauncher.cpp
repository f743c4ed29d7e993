#include "platform/processlauncher.h"

#include <QProcess>

bool SystemLauncher::startDetached(const QString &program, const QStringList &args,
                                   const QString &workingDirectory, Window)
{
    // Detached programs have no console window here: Hidden and Normal
    // start alike, and the program's own window (if any) takes the focus.
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
