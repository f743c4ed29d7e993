#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real notification daemon (dunst) on the test's private session bus,
// read back with dunstctl. Stopped when destroyed.
class Dunst
{
public:
    ~Dunst();
    // Starts dunst and waits until it serves org.freedesktop.Notifications;
    // false, with error() saying why, when it did not.
    bool start(int secondsLimit);
    QString error() const { return m_error; }
    // Chooses the action labelled label of the notification on screen
    // from dunst's context menu, as a user picks it there.
    void chooseAction(const QString &label);

    // dunstctl's output, bounded in time.
    static QByteArray ctl(const QStringList &args);
    // Every notification dunst has shown and closed, newest first, as
    // dunstctl prints them: "summary", "body", "message" (what it drew,
    // markup and all), each with its text under "data".
    static QList<QJsonObject> history();
    static QStringList summaries();

private:
    // Its configuration: the context menu is a script that picks the line
    // of the label chooseAction() leaves beside it.
    QString writeConfiguration();

    QTemporaryDir m_dir;
    QProcess m_dunst;
    QString m_error;
};
