/*
 * Decides which script a ping runs and starts it as a child process. Each start makes the choice
 * afresh: ownership and write permissions of the folder and its script are tested, and a refusal
 * turns to the installed copy. The same choice carries a translated explanation, which the start
 * itself ignores.
 */
#include "probe/pingscript.h"

#include "platform/processlauncher.h"
#include "probe/pingoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace PingScript {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PingScript", text);
}

bool othersMayWrite(const QFileInfo &info)
{
    // Mode 0775 is caught by its group bit, while 0755 passes.
    return info.permissions() & (QFile::WriteGroup | QFile::WriteOther);
}

// Why AppDir's script may not run; empty when it may. A missing script is
// no reason: it runs no more than it did.
QString reasonAgainst(const QString &appDir, const QString &script)
{
    // The folder comes first because whoever can write there can replace the script, whatever the
    // file's own mode.
    const QFileInfo folder(appDir);
    if (folder.ownerId() != getuid())
        return tr("the folder %1 belongs to another user").arg(appDir);
    if (othersMayWrite(folder))
        return tr("other users may change the folder %1").arg(appDir);
    const QFileInfo file(script);
    if (!file.exists())
        return QString();
    if (!file.isFile())
        return tr("it is not a plain file");
    if (file.ownerId() != getuid())
        return tr("it belongs to another user");
    if (othersMayWrite(file))
        return tr("other users may change it");
    return QString();
}

} // namespace

bool runsFor(const QByteArray &address)
{
    // The no-server address is well-formed, so the syntax test alone would let it through.
    return address != "127.0.0.0" && isPingableAddress(address);
}

Choice choose(const QString &appDir, const QString &installedScript)
{
    const QString own = QDir(appDir).filePath(scriptName());
    const QString reason = reasonAgainst(appDir, own);
    if (reason.isEmpty())
        return {own, QString()};
    const bool installed = !installedScript.isEmpty() && QFileInfo(installedScript).isFile();
    const QString instead =
        installed ? tr("It runs the installed %1 instead.").arg(installedScript)
                  : tr("No installed qping.bat was found, so every ping ends in \"Error\".");
    // One arg() call fills all three places in a single pass, so a "%1" inside a path stays as it
    // is.
    return {installed ? installedScript : QString(),
            tr("Dravimor does not run %1: %2. %3").arg(own, reason, instead)};
}

std::unique_ptr<ChildProcess> start(ProcessLauncher &launcher, const QString &appDir,
                                    const QString &installedScript, const QByteArray &address,
                                    const QString &workingDirectory)
{
    const QString script = choose(appDir, installedScript).script;
    if (script.isEmpty())
        return nullptr;
    // The shell is given the script as a file to read, so qping.bat needs no execute permission.
    return launcher.startChild(u"/bin/sh"_s, {script, QString::fromLatin1(address)},
                               workingDirectory);
}

} // namespace PingScript
