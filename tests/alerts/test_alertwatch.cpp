// The alerted servers asked on the event loop: a stand-in server on
// loopback answers what the test sets; nothing is asked without alerts
// or while held; an answer that makes an alert speak does so once; a
// server silent for three asks ends its alerts.
#include "alerts/alertwatch.h"
#include "live/statusprotocol.h"
#include "udppeer.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray reply(const QByteArray &status)
{
    return StatusProtocol::quakeWorldReply("Duel Place", "dm4", 2, 2, 0,
                                           "\\mode\\1on1\\status\\" + status);
}

constexpr int kIntervalMs = 250;

} // namespace

class TestAlertWatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nothingAskedWithoutAlerts();
    void nothingAskedWhileHeld();
    void speaksOnceThenEndsWhenSilent();

private:
    Alert alertOn(AlertKind kind) const
    {
        return Alert{kind, m_server->address().text(), u"Listed"_s};
    }
    // How many asks reach the stand-in within ms.
    qsizetype asksWithin(int ms)
    {
        const qsizetype before = m_server->got.size();
        QTest::qWait(ms);
        return m_server->got.size() - before;
    }

    std::optional<UdpPeer> m_server;
    std::optional<AlertWatch> m_watch;
};

void TestAlertWatch::init()
{
    m_server.emplace();
    m_server->answerEach = reply("Standby");
    m_watch.emplace();
    m_watch->setIntervalMs(kIntervalMs);
    m_watch->setTryTimeoutMs(200);
}

void TestAlertWatch::nothingAskedWithoutAlerts()
{
    QCOMPARE(asksWithin(3 * kIntervalMs), 0);
    // A new alert asks at once, then again every interval.
    m_watch->add(alertOn(AlertKind::SlotFree));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->got.size(), 1, kIntervalMs / 2);
    QTRY_VERIFY(m_server->got.size() >= 4);
    m_watch->remove(alertOn(AlertKind::SlotFree));
    QTest::qWait(kIntervalMs);
    QCOMPARE(asksWithin(3 * kIntervalMs), 0);
}

void TestAlertWatch::nothingAskedWhileHeld()
{
    bool updating = true;
    m_watch->setMayAsk([&updating] { return !updating; });
    m_watch->add(alertOn(AlertKind::SlotFree));
    QCOMPARE(asksWithin(3 * kIntervalMs), 0);
    updating = false;
    QTRY_VERIFY(m_server->got.size() >= 2);
}

void TestAlertWatch::speaksOnceThenEndsWhenSilent()
{
    QSignalSpy spoke(&*m_watch, &AlertWatch::spoke);
    QSignalSpy ended(&*m_watch, &AlertWatch::ended);
    QSignalSpy changed(&*m_watch, &AlertWatch::changed);
    m_watch->add(alertOn(AlertKind::MatchStarts));
    QTRY_VERIFY(m_server->got.size() >= 2);
    m_server->answerEach = reply("Countdown");
    QTRY_COMPARE(spoke.size(), 1);
    QCOMPARE(spoke.first().at(1).toString(),
             u"A match starts on Duel Place \u2014 Countdown, dm4, 1on1"_s);
    m_server->answerEach = reply("9 min left");
    QTest::qWait(3 * kIntervalMs);
    QCOMPARE(spoke.size(), 1);
    // The server goes quiet: three asks, and the alert is gone.
    m_server->answerEach.clear();
    const qsizetype before = m_server->got.size();
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(m_server->got.size() - before, 3);
    QCOMPARE(ended.first().at(0).value<Alert>().kind, AlertKind::MatchStarts);
    QVERIFY(m_watch->alerts().isEmpty());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(asksWithin(3 * kIntervalMs), 0);
}

QTEST_GUILESS_MAIN(TestAlertWatch)
#include "test_alertwatch.moc"
