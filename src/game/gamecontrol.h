#pragma once

#include "platform/platform.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

class StartGameDialog;
class SettingsPage;
class QWidget;

// The game: starting it through the q95.bat of the Quake directory (with
// the start box first when so set), making a running game join a server,
// and the list of recently joined servers.
class GameControl : public QObject
{
    Q_OBJECT
public:
    GameControl(const Platform &platform, const QString &appDir, SettingsPage &settings,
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

    // Makes the running game join address. remember: push the address onto
    // the recent list.
    void connectTo(const QString &address, bool remember);
    void addRecent(const QString &address);

    const QStringList &recentList() const { return m_recentList; }
    void loadRecent(const class SettingsStore &store);
    void saveRecent(QHash<QString, QString> &values) const;

signals:
    // The Quake directory is not valid: the Settings tab should show.
    void settingsWanted();
    // The recent list may have changed.
    void recentChanged();

private:
    void showInvalidQuakeDir();
    // No game runs: offers to start it with a join of address.
    void offerStartAndJoin(const QString &address);

    Platform m_platform;
    QString m_appDir;
    SettingsPage &m_settings;
    QWidget *m_window;
    QPointer<StartGameDialog> m_startBox;
    QStringList m_recentList;
};
