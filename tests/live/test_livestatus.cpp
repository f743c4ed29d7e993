// The full status of real servers on loopback: mvdsv with KTX and clients
// of our own on it (names in Quake's coloured and gold characters, one
// spectator), darkplaces-server answering getstatus, and the same server
// as a plain NetQuake server answering player and rule queries.
#include "gamerig.h"
#include "live/statusquery.h"
#include "rigclients.h"
#include "status/matchinfo.h"
#include "status/quaketext.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// "[12]" in gold, "bob" in brown.
const QByteArray kGoldName("\x10\x13\x14\x11\xe2\xef\xe2", 7);
// "Ann" in brown, then white.
const QByteArray kBrownName("\xc1nn");

} // namespace

class TestLiveStatus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void quakeWorldPlayersAndRules();
    void netQuakePlayersAndRules();
    void darkPlacesGetStatus();

private:
    std::optional<ServerDetails> detailsOf(const StatusTarget &target);

    GameRig m_rig{60};
    Endpoint m_quakeWorld, m_netQuake;
    std::vector<std::unique_ptr<RigClient>> m_clients;
};

void TestLiveStatus::initTestCase()
{
    const auto qw = m_rig.startQuakeWorld(u"Status QW"_s, std::nullopt, 0,
                                          {u"+serverinfo"_s, u"mode"_s, u"2on2"_s});
    QVERIFY2(qw, qPrintable(m_rig.error()));
    m_quakeWorld = *qw;
    const auto nq = m_rig.startNetQuake(u"Status NQ"_s);
    QVERIFY2(nq, qPrintable(m_rig.error()));
    m_netQuake = *nq;
}

std::optional<ServerDetails> TestLiveStatus::detailsOf(const StatusTarget &target)
{
    StatusStore store;
    StatusQuery query;
    query.setStore(&store);
    QSignalSpy finished(&query, &StatusQuery::finished);
    query.start({target});
    finished.wait(4000);
    return store.details(target.address);
}

void TestLiveStatus::quakeWorldPlayersAndRules()
{
    for (const auto &[name, spectator] : {std::pair{kGoldName, false}, std::pair{kBrownName, false},
                                          std::pair{QByteArray("watcher"), true}}) {
        auto client = RigClient::joinQuakeWorld(m_quakeWorld, name, spectator);
        QVERIFY2(client, name.constData());
        m_clients.push_back(std::move(client));
    }
    const std::optional<ServerDetails> d = detailsOf({m_quakeWorld, Protocol::QuakeWorld});
    QVERIFY(d);
    QCOMPARE(d->rule("hostname"), QByteArray("Status QW"));
    QCOMPARE(d->rule("maxclients"), QByteArray("8"));
    QVERIFY(d->hasRule("maxspectators"));
    QVERIFY(d->hasRule("ktxver"));
    QCOMPARE(d->rule("status"), QByteArray("Standby"));
    QCOMPARE(MatchInfo::state(*d).text, u"Standby"_s);
    QCOMPARE(MatchInfo::mode(*d), u"2on2"_s);
    QCOMPARE(d->playerCount(), 2);
    QCOMPARE(d->spectatorCount(), 1);
    QStringList names;
    for (const ClientInfo &c : d->clients)
        names << QString::fromLatin1(QuakeText::readable(c.name)) +
                     (c.spectator ? u" (s)"_s : u""_s);
    names.sort();
    QCOMPARE(names, (QStringList{u"Ann"_s, u"[12]bob"_s, u"watcher (s)"_s}));
}

// The player info of the one occupied slot, and the rules to the end.
void TestLiveStatus::netQuakePlayersAndRules()
{
    auto client = RigClient::joinNetQuake(m_netQuake, kBrownName);
    QVERIFY(client);
    m_clients.push_back(std::move(client));
    std::optional<ServerDetails> d;
    // The name command is read on the server's next frame.
    QTRY_VERIFY_WITH_TIMEOUT((d = detailsOf({m_netQuake, Protocol::NetQuake})) &&
                                 d->clients.size() == 1 && d->clients.front().name == kBrownName,
                             3000);
    QCOMPARE(d->clients.front().frags, 0);
    QVERIFY(!d->clients.front().spectator);
    QCOMPARE(d->rule("sv_gravity"), QByteArray("800"));
    QCOMPARE(d->rule("teamplay"), QByteArray("0"));
    QVERIFY(d->rules.size() >= 10);
}

// A server listed by a DarkPlaces master answers getstatus: its keys and
// the client joined above.
void TestLiveStatus::darkPlacesGetStatus()
{
    const std::optional<ServerDetails> d = detailsOf({m_netQuake, Protocol::NetQuake, true});
    QVERIFY(d);
    QCOMPARE(d->rule("hostname"), QByteArray("Status NQ"));
    QCOMPARE(d->rule("mapname"), QByteArray("test"));
    QCOMPARE(d->ruleNumber("sv_maxclients"), 8);
    QCOMPARE(d->clients.size(), 1);
    QCOMPARE(d->clients.front().name, kBrownName);
}

QTEST_GUILESS_MAIN(TestLiveStatus)
#include "test_livestatus.moc"
