#include "liverig.h"

using namespace Qt::Literals::StringLiterals;

bool LiveRig::fail(const QString &what)
{
    m_error = what + u": "_s + m_rig.error();
    return false;
}

bool LiveRig::start(const Plan &plan)
{
    const QString limit = QString::number(m_seconds);
    QStringList fixedEntries;
    if (!plan.netQuakeName.isEmpty()) {
        const auto started = m_rig.startNetQuake(plan.netQuakeName);
        if (!started)
            return fail(u"the NetQuake server"_s);
        netQuake = *started;
    }
    if (plan.silentEntry) {
        const auto ports = m_rig.startStatus({limit, u"--mute"_s, u"1"_s});
        if (!ports || ports->mute.isEmpty())
            return fail(u"the silent entry"_s);
        silent = ports->mute.front();
        fixedEntries += {u"--qw"_s, QString::fromLatin1(silent.text())};
    }
    if (!plan.netQuakeName.isEmpty())
        fixedEntries += {u"--dp"_s, QString::fromLatin1(netQuake.text())};
    const auto started = m_rig.startMaster(QStringList{limit} + fixedEntries);
    if (!started)
        return fail(u"the master double"_s);
    master = *started;
    for (const QString &name : plan.quakeWorldNames) {
        // The size before the append is this server's index: with m_streamed at 1, the first name
        // gets a stream port and the second does not.
        const bool streamed = quakeWorld.size() < m_streamed;
        const auto server = streamed
                                ? m_rig.startStreamingQuakeWorld(name, master, plan.serverSettings)
                                : m_rig.startQuakeWorld(name, master, 0, plan.serverSettings);
        if (!server)
            return fail(name);
        // Waiting for each server before the next starts reads the master's lines in the order of
        // the names.
        if (!m_rig.waitForRegistration(*server)) {
            m_error = name + u" did not register with the master double"_s;
            return false;
        }
        quakeWorld.append(*server);
    }
    return m_streamed == 0 || startQtv();
}

// Every source registers before the proxy is listed.
bool LiveRig::startQtv()
{
    QStringList args{u"--master"_s, QString::fromLatin1(master.text())};
    for (int i = 0; i < m_streamed && i < quakeWorld.size(); ++i)
        args += {u"--source"_s, QString::fromLatin1(quakeWorld.at(i).text())};
    args += m_qtvArgs;
    const auto started = m_rig.startQtv(args);
    if (!started)
        return fail(u"the QTV stand-in"_s);
    qtv = *started;
    // One line is awaited for each --source in args, so sources given through m_qtvArgs count too.
    for (qsizetype i = args.count(u"--source"_s); i > 0; --i) {
        if (!m_rig.waitForQtvLine("registered "))
            return fail(u"a source of the QTV stand-in"_s);
    }
    if (!m_rig.waitForRegistration(qtv)) {
        m_error = u"the QTV stand-in did not register with the master double"_s;
        return false;
    }
    return true;
}
