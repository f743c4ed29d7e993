#pragma once

// dunst, the notification daemon, on the session bus the test runs on
// (dbus-run-session), and what it has shown read back with dunstctl.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class Dunst
{
public:
    static bool isInstalled();

    ~Dunst();
    // Starts dunst under `timeout` (seconds); true once it serves
    // org.freedesktop.Notifications on the session bus.
    bool start(int seconds);
    // Chooses the action labelled label of the notification on screen
    // from dunst's context menu, as a user picks it there.
    void chooseAction(const QString &label);

    // dunstctl's output, bounded in time.
    static QByteArray control(const QStringList &args);
    // The summaries of every notification dunst has shown and closed,
    // the newest first.
    static QStringList history();

private:
    QTemporaryDir m_dir; // its configuration, and the menu's choice
    QProcess m_process;
};
