#include "dunst.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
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
    m_process.start(u"timeout"_s, {u"--kill-after=5"_s, QString::number(seconds), u"dunst"_s});
    if (!m_process.waitForStarted())
        return false;
    return QTest::qWaitFor(
        [bus] { return bus->isServiceRegistered(u"org.freedesktop.Notifications"_s).value(); },
        10000);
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
