/*
 * Shows the help text and the about box through the services in Platform. Help is handed to the
 * desktop's opener as a separate process, and either way it can fail ends in a message with the
 * file's full path, so the user can look for it. Both functions use the platform's pointers
 * without a check, so these must be set.
 */
#include "ui/helpabout.h"

#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/processlauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace HelpAbout {

void showHelp(const Platform &platform, const QString &appDir)
{
    const QString help = QDir(appDir).filePath(u"dravimor.txt"_s);
    // isFile also turns down a directory of that name, which the opener would otherwise show as a
    // folder.
    if (!QFileInfo(help).isFile()) {
        platform.dialogs->message(
            u"Dravimor"_s,
            QCoreApplication::translate("HelpAbout", "The help file was not found:\n%1").arg(help));
        return;
    }
    // The desktop's own opener shows the text; the path is one argument.
    if (!platform.processes->startDetached(u"xdg-open"_s, {help}, appDir,
                                           ProcessLauncher::Window::Normal))
        platform.dialogs->message(
            u"Dravimor"_s,
            QCoreApplication::translate("HelpAbout",
                                        "No program could be started to show the help file:\n%1")
                .arg(help));
}

void showAbout(const Platform &platform)
{
    // Each sentence is translated by itself, and the carriage returns between them stay outside
    // the translations, so a translation cannot lose the line structure.
    platform.dialogs->message(
        u"Dravimor"_s,
        QCoreApplication::translate("HelpAbout",
                                    "Dravimor 2.0, the Quake server browser, by the Dravimor "
                                    "developers.") +
            u'\r' +
            QCoreApplication::translate("HelpAbout", "Questions and bug reports are welcome on "
                                                     "the project's issue tracker.") +
            u'\r' +
            QCoreApplication::translate("HelpAbout", "New versions are published with the "
                                                     "project's source, in its releases."),
        Dialogs::Icon::Information);
}

} // namespace HelpAbout
