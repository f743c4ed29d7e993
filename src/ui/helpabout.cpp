#include "ui/helpabout.h"

#include "platform/dialogs.h"
#include "platform/platform.h"
#include "platform/processlauncher.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace HelpAbout {

void showHelp(const Platform &platform, const QString &appDir)
{
    const QString help = QDir(appDir).filePath(u"dravimor.txt"_s);
    if (!QFileInfo(help).isFile()) {
        platform.dialogs->message(u"Dravimor"_s, u"The help file was not found:\n"_s + help);
        return;
    }
    // The desktop's own opener shows the text; the path is one argument.
    if (!platform.processes->startDetached(u"xdg-open"_s, {help}, appDir,
                                           ProcessLauncher::Window::Normal))
        platform.dialogs->message(u"Dravimor"_s,
                                  u"No program could be started to show the help file:\n"_s + help);
}

void showAbout(const Platform &platform)
{
    platform.dialogs->message(
        u"Dravimor"_s,
        u"Dravimor 2.0, the Quake server browser, by the Dravimor developers."_s + u'\r' +
            u"Questions and bug reports are welcome on the project's issue tracker."_s + u'\r' +
            u"New versions are published with the project's source, in its releases."_s,
        Dialogs::Icon::Information);
}

} // namespace HelpAbout
