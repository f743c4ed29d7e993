// Starting the game through the q95.bat in its directory.
#include "game/quakedir.h"
#include "game/quakestartform.h"
#include "platform/dialogs.h"
#include "platform/processlauncher.h"
#include "ui/quake.h"
#include "ui/tabcontrol.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kScript = u"q95.bat"_s;
constexpr int kSettingsTab = 3;
} // namespace

bool Quake::CheckQuakeDir()
{
    const QString text = QuakeDir::normalised(quakecommand->text());
    if (text != quakecommand->text())
        quakecommand->setText(text);
    const QString found = QuakeDir::findFile(QuakeDir::nativePath(text, m_appDir), kScript);
    return found.toUpper() == u"Q95.BAT"_s;
}

void Quake::quakestart_Click()
{
    if (!CheckQuakeDir()) {
        maintab->setCurrentIndex(kSettingsTab);
        m_platform.dialogs->message(
            u"Dravimor"_s,
            u"Sorry, the path entered for Quake is not valid, enter a valid path in the settings tab."_s +
                QChar(13) +
                u"Dravimor is looking for the Quake directory which has 'q95.bat' in it.  "
                u"Quake uses this to connect over the Internet."_s);
        return;
    }
    if (!startquest->isChecked()) {
        launchQuake();
        return;
    }
    if (!m_startBox)
        m_startBox = new Quakestartform(this);
    m_startBox->Label1->setText(m_startBox->Label1->text() + u" Now running '"_s +
                                quakecommand->text() + kScript + u"'."_s);
    m_startBox->centre();
    m_startBox->show();
    m_startBox->raise();
}

// The script runs through /bin/sh with the directory as its working
// directory; its name goes to the shell as an argument, never as part of
// a command line, so nothing in the directory text is ever run.
bool Quake::launchQuake()
{
    const QString text = quakecommand->text();
    const QString dir = QuakeDir::nativePath(text, m_appDir);
    const QString script = QuakeDir::findFile(dir, kScript);
    QString problem;
    if (script.isEmpty())
        problem = u"There is no 'q95.bat' in the Quake directory '"_s + text + u"'."_s;
    else if (!m_platform.processes->startDetached(u"/bin/sh"_s, {script}, dir,
                                                  ProcessLauncher::Window::Normal))
        problem = u"Quake could not be started from '"_s + text + script + u"'."_s;
    if (problem.isEmpty())
        return true;
    m_platform.dialogs->message(u"Dravimor"_s, problem);
    return false;
}

Quakestartform *Quake::startBox() const
{
    return m_startBox;
}
