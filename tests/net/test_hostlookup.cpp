// Looking names up on the event loop: literals, a known name, an unknown
// one, and look-ups abandoned or replaced.
#include "net/hostlookup.h"

#include <QSignalSpy>
#include <QTest>

namespace {
constexpr quint32 kLoopback = 0x7f000001u;
// The resolver decides how long an unknown name takes; this is ample.
constexpr int kResolverWaitMs = 30000;
} // namespace

class TestHostLookup : public QObject
{
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void abandonedNeverAnswers();
    void aNewLookUpReplacesTheOld();
};

void TestHostLookup::answers_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QList<quint32>>("expected"); // empty: not known
    QTest::newRow("literal") << QStringLiteral("127.4.3.2") << QList<quint32>{0x7f040302u};
    QTest::newRow("localhost") << QStringLiteral("localhost") << QList<quint32>{kLoopback};
    QTest::newRow("unknown name") << QStringLiteral("no-such-host.invalid") << QList<quint32>{};
    QTest::newRow("empty") << QString() << QList<quint32>{};
    QTest::newRow("IPv6 literal") << QStringLiteral("::1") << QList<quint32>{};
    QTest::newRow("bad literal") << QStringLiteral("127.0.0.256") << QList<quint32>{};
}

void TestHostLookup::answers()
{
    QFETCH(QString, host);
    QFETCH(QList<quint32>, expected);
    HostLookup lookup;
    QSignalSpy finished(&lookup, &HostLookup::finished);
    lookup.lookUp(host);
    // Never inside the call, a literal neither.
    QCOMPARE(finished.size(), 0);
    QVERIFY(lookup.isRunning());
    QVERIFY(finished.wait(kResolverWaitMs));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<QList<quint32>>(), expected);
    QVERIFY(!lookup.isRunning());
    QTest::qWait(20);
    QCOMPARE(finished.size(), 1);
}

// Abandoned or destroyed while the resolver is at it: no word ever comes.
void TestHostLookup::abandonedNeverAnswers()
{
    HostLookup lookup;
    QSignalSpy finished(&lookup, &HostLookup::finished);
    lookup.lookUp(QStringLiteral("localhost"));
    lookup.abandon();
    QVERIFY(!lookup.isRunning());
    lookup.lookUp(QStringLiteral("127.0.0.1"));
    lookup.abandon();
    {
        HostLookup gone;
        gone.lookUp(QStringLiteral("no-such-host.invalid"));
    }
    QTest::qWait(300);
    QCOMPARE(finished.size(), 0);
}

void TestHostLookup::aNewLookUpReplacesTheOld()
{
    HostLookup lookup;
    QSignalSpy finished(&lookup, &HostLookup::finished);
    lookup.lookUp(QStringLiteral("localhost"));
    lookup.lookUp(QStringLiteral("127.9.9.9"));
    QVERIFY(finished.wait(kResolverWaitMs));
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<QList<quint32>>(), QList<quint32>{0x7f090909u});
}

QTEST_GUILESS_MAIN(TestHostLookup)
#include "test_hostlookup.moc"
