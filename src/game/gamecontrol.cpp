#include "game/gamecontrol.h"

#include "game/gamekeys.h"
#include "game/quakedir.h"
#include "game/recentlist.h"
#include "game/startgamedialog.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/gamewindow.h"
#include "platform/processlauncher.h"
#include "platform/settingsstore.h"
#include "settings/settingspage.h"
#include "settings/settingsvalues.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kTitle = u"Dravimor"_s;
const QString kScript = u"q95.bat"_s;
const QString kNoAddress = u"-1"_s;
} // namespace

GameControl::GameControl(const Platform &platform, const QString &appDir,
                         SettingsPage &settings, QWidget *window)
    : QObject(window), m_platform(platform), m_appDir(appDir), m_settings(settings),
      m_window(window), m_recentList(Recent::kEntries, kNoAddress)
{
}

GameControl::~GameControl() = default;

StartGameDialog *GameControl::startBox() const
{
    return m_startBox;
}

bool GameControl::hasValidQuakeDir()
{
    const QString text = QuakeDir::normalised(m_settings.quakeDir());
    if (text != m_settings.quakeDir())
        m_settings.setQuakeDir(text);
    const QString found = QuakeDir::findFile(QuakeDir::nativePath(text, m_appDir), kScript);
    return found.toUpper() == u"Q95.BAT"_s;
}

void GameControl::showInvalidQuakeDir()
{
    emit settingsWanted();
    m_platform.dialogs->message(
        kTitle,
        u"Sorry, the path entered for Quake is not valid, enter a valid path in the settings tab."_s
            + QChar(13)
            + u"Dravimor is looking for the Quake directory which has 'q95.bat' in it.  "
              u"Quake uses this to connect over the Internet."_s);
}

void GameControl::startQuake()
{
    if (!hasValidQuakeDir()) {
        showInvalidQuakeDir();
        return;
    }
    if (!m_settings.showStartBox()) {
        launchQuake();
        return;
    }
    if (!m_startBox)
        m_startBox = new StartGameDialog(m_window, [this] { launchQuake(); });
    m_startBox->instructions->setText(m_startBox->instructions->text() + u" Now running '"_s +
                                      m_settings.quakeDir() + kScript + u"'."_s);
    m_startBox->showCentred();
}

// The script runs through /bin/sh with the directory as its working
// directory; its name goes to the shell as an argument, never as part of
// a command line, so nothing in the directory text is ever run.
bool GameControl::launchQuake(const QStringList &args)
{
    const QString text = m_settings.quakeDir();
    const QString dir = QuakeDir::nativePath(text, m_appDir);
    const QString script = QuakeDir::findFile(dir, kScript);
    QString problem;
    if (script.isEmpty())
        problem = u"There is no 'q95.bat' in the Quake directory '"_s + text + u"'."_s;
    else if (!m_platform.processes->startDetached(u"/bin/sh"_s, QStringList{script} + args, dir,
                                                  ProcessLauncher::Window::Normal))
        problem = u"Quake could not be started from '"_s + text + script + u"'."_s;
    if (problem.isEmpty())
        return true;
    m_platform.dialogs->message(kTitle, problem);
    return false;
}

void GameControl::connectTo(const QString &address, bool remember)
{
    // The game's console runs what follows a ";" as a command of its own:
    // only a plain address is ever pasted.
    if (!GameKeys::isServerAddress(address)) {
        m_platform.dialogs->message(
            kTitle,
            u"This is not a server address, so it was not sent to Quake. Enter a host name or "
            u"IP address, optionally followed by a colon and the port (such as 127.0.0.1:26000)."_s);
        return;
    }

    GameWindow *game = m_platform.game;
    if (game) {
        game->clearClipboard();
        game->setClipboardText(GameKeys::connectCommand(address));
    }
    if (remember)
        addRecent(address);

    // A console window titled "quake" takes the line through its window
    // menu; a game client of today has it typed into its console.
    if (game && game->activate(u"quake"_s)) {
        game->sendKeys(u"% ep"_s);
        m_platform.pump->yield();
        game->sendKeys(u"% r"_s);
        emit recentChanged();
        return;
    }
    if (game && game->activateClient()) {
        game->typeConsoleLine(u"connect "_s + address);
        emit recentChanged();
        return;
    }
    emit recentChanged();
    offerStartAndJoin(address);
}

// Every game today joins a server named on its command line:
// "q95.bat +connect ADDRESS" passes it on.
void GameControl::offerStartAndJoin(const QString &address)
{
    if (!m_platform.dialogs->question(kTitle, u"Quake is not running. Start it and join "_s
                                                  + address + u"?"_s))
        return;
    if (!hasValidQuakeDir()) {
        showInvalidQuakeDir();
        return;
    }
    launchQuake({u"+connect"_s, address});
}

void GameControl::addRecent(const QString &address)
{
    Recent::push(m_recentList, address);
}

void GameControl::loadRecent(const SettingsStore &store)
{
    for (int i = 0; i < Recent::kEntries; ++i)
        m_recentList[i] = store.read(StartupSettings::kSection,
                                     u"recentlist"_s + QString::number(i), kNoAddress);
}

void GameControl::saveRecent(QHash<QString, QString> &values) const
{
    for (int i = 0; i < Recent::kEntries; ++i)
        values.insert(u"recentlist"_s + QString::number(i), m_recentList.value(i, kNoAddress));
}
