/*
 * Runs dunst as a child of timeout and talks to it through dunstctl, one short process per
 * request. start() has to succeed first: it writes the configuration into the temporary folder,
 * then waits for the D-Bus name. That folder also links chooseAction() to the running daemon, as
 * the menu script reads the wanted label from a file there.
 */
#include "dunst.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>
#include <csignal>

using namespace Qt::Literals::StringLiterals;

Dunst::~Dunst()
{
    if (m_dunst.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_dunst.processId()), SIGTERM);
        m_dunst.waitForFinished(5000);
    }
}

bool Dunst::start(int secondsLimit)
{
    // waitForStarted() further down sees just timeout start, which works without dunst too, so a
    // missing program is caught here.
    if (QStandardPaths::findExecutable(u"dunst"_s).isEmpty()) {
        m_error = u"dunst is not installed (scripts/install-deps.sh installs it)"_s;
        return false;
    }
    if (!QDBusConnection::sessionBus().isConnected()) {
        m_error = u"no private session bus"_s;
        return false;
    }
    const QString config = writeConfiguration();
    if (config.isEmpty()) {
        m_error = u"dunst's configuration could not be written"_s;
        return false;
    }
    m_dunst.start(u"timeout"_s, {u"--kill-after=5"_s, QString::number(secondsLimit), u"dunst"_s,
                                 u"-config"_s, config});
    if (!m_dunst.waitForStarted()) {
        m_error = u"dunst did not start"_s;
        return false;
    }
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!QTest::qWaitFor(
            [bus] { return bus->isServiceRegistered(u"org.freedesktop.Notifications"_s).value(); },
            10000)) {
        m_error = u"dunst does not serve org.freedesktop.Notifications"_s;
        return false;
    }
    return true;
}

QString Dunst::writeConfiguration()
{
    const QString menu = m_dir.filePath(u"menu.sh"_s);
    QFile script(menu);
    QFile config(m_dir.filePath(u"dunstrc"_s));
    if (!script.open(QIODevice::WriteOnly) || !config.open(QIODevice::WriteOnly))
        return {};
    // The menu's lines arrive on standard input. A choice of Open makes the fixed string "#Open "
    // with its closing space, so "#Opener " does not match, and -m1 prints one line at most.
    script.write("#!/bin/sh\nexec grep -m1 -F \"#$(cat \"$(dirname \"$0\")/choice\") \"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    config.write("[global]\n    dmenu = " + menu.toLocal8Bit() + '\n');
    return config.fileName();
}

void Dunst::chooseAction(const QString &label)
{
    QFile choice(m_dir.filePath(u"choice"_s));
    if (choice.open(QIODevice::WriteOnly))
        choice.write(label.toUtf8());
    // Closing flushes the label to the file before dunst runs the script that reads it.
    choice.close();
    ctl({u"context"_s});
}

QByteArray Dunst::ctl(const QStringList &args)
{
    QProcess p;
    p.start(u"timeout"_s, QStringList{u"--kill-after=5"_s, u"10"_s, u"dunstctl"_s} + args);
    // The 10 seconds timeout allows plus the 5 before its SIGKILL make these 15.
    p.waitForFinished(15000);
    return p.readAllStandardOutput();
}

QList<QJsonObject> Dunst::history()
{
    QList<QJsonObject> shown;
    const QJsonDocument doc = QJsonDocument::fromJson(ctl({u"history"_s}));
    // "data" holds an array of arrays; output that is no JSON gives an empty list.
    for (const QJsonValue group : doc.object().value(u"data"_s).toArray())
        for (const QJsonValue n : group.toArray())
            shown << n.toObject();
    return shown;
}

QStringList Dunst::summaries()
{
    QStringList out;
    for (const QJsonObject &n : history())
        out << n.value(u"summary"_s).toObject().value(u"data"_s).toString();
    return out;
}
