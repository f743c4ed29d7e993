// The help text and the about box.
#include "ui/quake.h"

#include "platform/dialogs.h"
#include "platform/processlauncher.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

void Quake::Command1_Click()
{
    const QString help = appFile(u"dravimor.txt"_s);
    if (!QFileInfo(help).isFile()) {
        m_platform.dialogs->message(u"Dravimor"_s, u"The help file was not found:\n"_s + help);
        return;
    }
    // The desktop's own opener shows the text; the path is one argument.
    if (!m_platform.processes->startDetached(u"xdg-open"_s, {help}, m_appDir,
                                             ProcessLauncher::Window::Normal))
        m_platform.dialogs->message(u"Dravimor"_s,
                                    u"No program could be started to show the help file:\n"_s
                                        + help);
}

void Quake::Image1_Click()
{
    m_platform.dialogs->message(
        u"Dravimor"_s,
        u"Dravimor 2.0, the Quake server browser, by the Dravimor developers."_s + u'\r'
            + u"Questions and bug reports are welcome on the project's issue tracker."_s + u'\r'
            + u"New versions are published with the project's source, in its releases."_s,
        Dialogs::Icon::Information);
}
