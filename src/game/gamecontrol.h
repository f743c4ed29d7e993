#pragma once

#include "join/joinkind.h"
#include "join/joinrequest.h"
#include "platform/platform.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class AppSettings;
class StartGameDialog;
class QWidget;

// The game: starting it through the q95.bat of the Quake directory (with
// the start box first when so set), making a running game join a server,
// and the list of recently joined servers. The Quake directory, the start
// box and the recent list are the settings'.
class GameControl : public QObject
{
    Q_OBJECT
public:
    GameControl(const Platform &platform, const QString &appDir, AppSettings &settings,
                QWidget *window);
    ~GameControl() override;

    // Whether the Quake directory holds a q95.bat; the directory text is
    // normalised on the way.
    bool hasValidQuakeDir();
    // "Quake!": checks the directory, then shows the start box or starts
    // the game.
    void startQuake();
    // Runs q95.bat from the Quake directory text as it stands, with args
    // after it; a failure is shown in a message box. True when the game was
    // started.
    bool launchQuake(const QStringList &args = {});
    // The start box while it is open.
    StartGameDialog *startBox() const;

    // Makes the running game join address to play. remember: push the
    // address onto the recent list.
    void connectTo(const QString &address, bool remember);
    // Makes the running game join address as kind (to play, or to watch
    // as a spectator). needPass is the server's needpass (bit 1: players,
    // bit 2: spectators need a password): the user is asked for the
    // password first.
    void connectTo(const QString &address, JoinKind kind, int needPass, bool remember);
    // The same for a request that may say more (its password, when set,
    // is not asked again). The running game is reached through the
    // platform's GameLink; when none is reached, starting the game is
    // offered.
    void join(JoinRequest request, int needPass, bool remember);
    // Watches on QTV: target as WatchTarget reads it ("3@host:port",
    // "file:demo@host:port", "host:port"); anything else is refused with
    // a message before it reaches the game. Not kept as a recent server.
    void watch(const QString &target);
    void addRecent(const QString &address);

    // "Open qw:// links with Dravimor": makes the desktop hand qw:// links
    // to Dravimor (xdg-mime), and says whether that worked.
    void openQwLinksWithDravimor();

    const QStringList &recentList() const;

signals:
    // The Quake directory is not valid: the Settings tab should show.
    void settingsWanted();
    // The recent list may have changed.
    void recentChanged();
    // A join of address begins (from any page, a notification or a link).
    void joinStarted(const QString &address);

private:
    void showInvalidQuakeDir();
    void showNotAStream();
    // Asks for the password of a server; false when the user gave none.
    bool askPassword(JoinKind kind, QString &password);
    // No game runs: offers to start it with the request's join.
    void offerStartAndJoin(const JoinRequest &request);

    Platform m_platform;
    QString m_appDir;
    AppSettings &m_settings;
    QWidget *m_window;
    QPointer<StartGameDialog> m_startBox;
};
