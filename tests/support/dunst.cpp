#include "dunst.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>
#include <csignal>

using namespace Qt::Literals::StringLiterals;

bool Dunst::isInstalled()
{
    return !QStandardPaths::findExecutable(u"dunst"_s).isEmpty();
}

Dunst::~Dunst()
{
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        m_process.waitForFinished(5000);
    }
}

bool Dunst::start(int seconds)
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    // The context menu is a script that picks the line of the label
    // chooseAction() left in the folder.
    const QString menu = m_dir.filePath(u"menu.sh"_s);
    QFile script(menu);
    QFile config(m_dir.filePath(u"dunstrc"_s));
    if (!script.open(QIODevice::WriteOnly) || !config.open(QIODevice::WriteOnly))
        return false;
    script.write("#!/bin/sh\nexec grep -m1 -F \"#$(cat \"$(dirname \"$0\")/choice\") \"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    config.write("[global]\n    dmenu = " + menu.toLocal8Bit() + '\n');
    config.close();
    m_process.start(u"timeout"_s, {u"--kill-after=5"_s, QString::number(seconds), u"dunst"_s,
                                   u"-config"_s, config.fileName()});
    if (!m_process.waitForStarted())
        return false;
    return QTest::qWaitFor(
        [bus] { return bus->isServiceRegistered(u"org.freedesktop.Notifications"_s).value(); },
        10000);
}

void Dunst::chooseAction(const QString &label)
{
    QFile choice(m_dir.filePath(u"choice"_s));
    if (choice.open(QIODevice::WriteOnly))
        choice.write(label.toUtf8());
    choice.close();
    control({u"context"_s});
}

QByteArray Dunst::control(const QStringList &args)
{
    QProcess p;
    p.start(u"timeout"_s, QStringList{u"--kill-after=5"_s, u"10"_s, u"dunstctl"_s} + args);
    p.waitForFinished(15000);
    return p.readAllStandardOutput();
}

QStringList Dunst::history()
{
    QStringList summaries;
    const QJsonDocument doc = QJsonDocument::fromJson(control({u"history"_s}));
    for (const QJsonValue group : doc.object().value(u"data"_s).toArray())
        for (const QJsonValue n : group.toArray())
            summaries << n.toObject().value(u"summary"_s).toObject().value(u"data"_s).toString();
    return summaries;
}
