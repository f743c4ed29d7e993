/*
 * Checks how friends are noticed on servers. whoIsWhere() turns a friends list and the kept
 * servers into sightings, a friend and an address each, and newlyAppeared() leaves those of a
 * later update that the earlier one did not have. updates() puts the two together for a pair of
 * updates; the other tests check the text of a notice and the reading of a typed friends list.
 */
#include "filter/friendwatch.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace FriendWatch;

Q_DECLARE_METATYPE(QList<FriendWatch::KeptServer>)
Q_DECLARE_METATYPE(QList<FriendWatch::Sighting>)

namespace {
// Makes a kept server with one client for each name. Only the name is set; the other client fields
// keep their defaults.
KeptServer server(const QByteArray &address, const QList<QByteArray> &names)
{
    ServerDetails d;
    for (const QByteArray &n : names) {
        ClientInfo c;
        c.name = n;
        d.clients.append(c);
    }
    return {address, d};
}

const QByteArray kA = "127.0.0.1:27500";
const QByteArray kB = "127.0.0.2:27500";
} // namespace

class TestFriendWatch : public QObject
{
    Q_OBJECT
private slots:
    void updates_data();
    void updates();
    void noticeTexts();
    void friendsAsTyped();
};

// Two updates in a row: who is news after the second.
void TestFriendWatch::updates_data()
{
    QTest::addColumn<QStringList>("friends");
    QTest::addColumn<QList<KeptServer>>("first");
    QTest::addColumn<QList<KeptServer>>("second");
    QTest::addColumn<QList<Sighting>>("news");

    const QStringList milton{u"Milton"_s};
    // Each byte is a letter of "Milton" plus 0x80: 0xCD is 0x80 + 0x4D, the M.
    const QByteArray brownMilton = "\xCD\xE9\xEC\xF4\xEF\xEE";
    // The client is called "milton" but the news says "Milton": case is ignored, and the spelling
    // is that of the friends list.
    QTest::newRow("joins between updates")
        << milton << QList<KeptServer>{server(kA, {"bro"})}
        << QList<KeptServer>{server(kA, {"bro", "milton"})} << QList<Sighting>{{u"Milton"_s, kA}};
    QTest::newRow("stays: no repeat")
        << milton << QList<KeptServer>{server(kA, {"milton"})}
        << QList<KeptServer>{server(kA, {"milton"})} << QList<Sighting>{};
    // A sighting is the friend together with the address, so Milton on the second server is news
    // although he was already seen on the first.
    QTest::newRow("moves to another server")
        << milton << QList<KeptServer>{server(kA, {"milton"})}
        << QList<KeptServer>{server(kA, {}), server(kB, {"Milton"})}
        << QList<Sighting>{{u"Milton"_s, kB}};
    QTest::newRow("in Quake's colours")
        << milton << QList<KeptServer>{} << QList<KeptServer>{server(kA, {brownMilton})}
        << QList<Sighting>{{u"Milton"_s, kA}};
    QTest::newRow("a longer name is someone else")
        << milton << QList<KeptServer>{} << QList<KeptServer>{server(kA, {"miltonius"})}
        << QList<Sighting>{};
    // Both clients match the same friend at the same address, which makes one sighting.
    QTest::newRow("twice on one server: once")
        << milton << QList<KeptServer>{} << QList<KeptServer>{server(kA, {"milton", "MILTON"})}
        << QList<Sighting>{{u"Milton"_s, kA}};
    QTest::newRow("empty friends list: nothing")
        << QStringList{} << QList<KeptServer>{} << QList<KeptServer>{server(kA, {"milton"})}
        << QList<Sighting>{};
    // The news follows the order of the servers, not of the friends: bro is first in the list, but
    // milton is on the first server.
    QTest::newRow("two friends at once")
        << QStringList{u"bro"_s, u"milton"_s} << QList<KeptServer>{}
        << QList<KeptServer>{server(kA, {"milton"}), server(kB, {"bro"})}
        << QList<Sighting>{{u"milton"_s, kA}, {u"bro"_s, kB}};
}

void TestFriendWatch::updates()
{
    QFETCH(QStringList, friends);
    QFETCH(QList<KeptServer>, first);
    QFETCH(QList<KeptServer>, second);
    QFETCH(QList<Sighting>, news);
    // The earlier sightings go into a Sightings container for looking up, while the later ones
    // stay a list, so the order of the news can be compared too.
    const QList<Sighting> before = whoIsWhere(friends, first);
    QCOMPARE(newlyAppeared(FriendWatch::Sightings(before.cbegin(), before.cend()),
                           whoIsWhere(friends, second)),
             news);
}

void TestFriendWatch::noticeTexts()
{
    // Map and mode are optional. Without a mode the comma goes as well, and without both the dash
    // goes too.
    QCOMPARE(noticeText(u"Milton"_s, u"Slipgate"_s, u"dm4"_s, u"4on4"_s),
             u"Milton is playing on Slipgate \u2014 dm4, 4on4"_s);
    QCOMPARE(noticeText(u"Milton"_s, u"Slipgate"_s, u"dm4"_s, QString()),
             u"Milton is playing on Slipgate \u2014 dm4"_s);
    QCOMPARE(noticeText(u"Milton"_s, u"Slipgate"_s, QString(), QString()),
             u"Milton is playing on Slipgate"_s);
}

void TestFriendWatch::friendsAsTyped()
{
    // Commas and line ends both part the names, blanks around a name are cut and empty pieces
    // dropped. The later "milton" is the same friend as "Milton", so the first spelling stays, in
    // its place.
    QCOMPARE(parseFriends(u" Milton ,bro\n\nmilton\n  \nXantom"_s),
             (QStringList{u"Milton"_s, u"bro"_s, u"Xantom"_s}));
    QVERIFY(parseFriends(u" \n , "_s).isEmpty());
}

QTEST_GUILESS_MAIN(TestFriendWatch)
#include "test_friendwatch.moc"
