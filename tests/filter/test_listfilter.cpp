/*
 * Checks matches(), which decides whether a server passes a ListFilter, and the storing of that
 * filter in the settings. matching() goes through a table of records, filters and details that may
 * be absent, without a country lookup. places() adds a lookup over a small database that it first
 * writes to a temporary directory. The storage tests use a TestSettings store with
 * writeListFilter() and readListFilter(), and check that values which make no sense leave the
 * filter off.
 */
#include "filter/listfilter.h"
#include "geo/countrylookup.h"
#include "locationdb.h"
#include "testplatform.h"

#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(ListFilter)
Q_DECLARE_METATYPE(ServerRecord)
Q_DECLARE_METATYPE(std::optional<ServerDetails>)

namespace {
// Player counts and ping are texts in the record, so rows can pass a count such as "x" or no
// maximum at all. The address is the same for all; places() puts in its own.
ServerRecord server(const QByteArray &name, const QByteArray &map, const QByteArray &users,
                    const QByteArray &maxUsers, const QByteArray &ping)
{
    ServerRecord r;
    r.name = name;
    r.map = map;
    r.users = users;
    r.maxusers = maxUsers;
    r.pingtext = ping;
    r.address = "127.0.0.1:27500";
    return r;
}

// Details with a mode, as a server's status would give them. Clients and streams stay empty, so
// rows about streams add their own.
ServerDetails ktx(const QByteArray &mode)
{
    ServerDetails d;
    d.rules = {{"*gamedir", "qw"}, {"mode", mode}, {"maxclients", "8"}};
    return d;
}

// Starts from a default filter, in which every part is off, so a row names only the parts it turns
// on.
ListFilter with(const std::function<void(ListFilter &)> &set)
{
    ListFilter f;
    set(f);
    return f;
}
} // namespace

class TestListFilter : public QObject
{
    Q_OBJECT
private slots:
    void matching_data();
    void matching();
    void storedAndReadBack();
    void unreadableValuesStayOff();
    void places_data();
    void places();
    void placesNeedTheLookup();
};

void TestListFilter::matching_data()
{
    QTest::addColumn<ServerRecord>("record");
    QTest::addColumn<std::optional<ServerDetails>>("details");
    QTest::addColumn<ListFilter>("filter");
    QTest::addColumn<bool>("shown");

    // The records down to "far" share name, map and maximum and differ only in players and ping
    // text, so a row's result hangs on those two.
    const ServerRecord empty = server("Slipgate", "dm4", "0", "16", "12ms");
    const ServerRecord busy = server("Slipgate", "dm4", "5", "16", "40ms");
    const ServerRecord full = server("Slipgate", "dm4", "16", "16", "40ms");
    const ServerRecord failed = server("Slipgate", "dm4", "3", "16", "Error");
    const ServerRecord timedOut = server("Slipgate", "dm4", "3", "16", "***");
    const ServerRecord unpinged = server("Slipgate", "dm4", "3", "16", "");
    const ServerRecord far = server("Slipgate", "dm4", "3", "16", "250ms");
    // "Dust" in Quake's brown half: 0x80 + 'D' ...
    const ServerRecord coloured = server("\xC4\xF5\xF3\xF4 Bowl", "e1m1", "1", "8", "20ms");
    // Stands for a server without a kept status; matching() passes it on as a null pointer.
    const auto none = std::optional<ServerDetails>();

    const auto row = [&](const char *name, const ServerRecord &r, std::optional<ServerDetails> d,
                         const ListFilter &f,
                         bool shown) { QTest::newRow(name) << r << d << f << shown; };
    const ListFilter off;
    // With every part off, even servers that failed, timed out or were not pinged are shown.
    // Players and ping text make up the row's name, such as "5 40ms", which keeps the names apart.
    for (const ServerRecord *r : {&empty, &busy, &full, &failed, &timedOut, &unpinged, &far})
        row(qPrintable(u"all off passes "_s + QString::fromLatin1(r->users + ' ' + r->pingtext)),
            *r, none, off, true);

    const ListFilter hideEmpty = with([](ListFilter &f) { f.hideEmpty = true; });
    row("hide empty: empty", empty, none, hideEmpty, false);
    row("hide empty: busy", busy, none, hideEmpty, true);
    // A count that can't be read is treated like no players, so the server is hidden.
    row("hide empty: unreadable count", server("S", "m", "x", "8", "1ms"), none, hideEmpty, false);
    const ListFilter hideFull = with([](ListFilter &f) { f.hideFull = true; });
    row("hide full: full", full, none, hideFull, false);
    row("hide full: busy", busy, none, hideFull, true);
    // Without a maximum there is nothing to measure the 3 players against, so the server does not
    // count as full.
    row("hide full: no maximum", server("S", "m", "3", "", "1ms"), none, hideFull, true);
    const ListFilter hideUnanswered = with([](ListFilter &f) { f.hideUnanswered = true; });
    row("unanswered: Error", failed, none, hideUnanswered, false);
    row("unanswered: ***", timedOut, none, hideUnanswered, false);
    // An empty ping text means that no answer is due yet, unlike Error and ***, so the server
    // stays in the list.
    row("unanswered: not pinged yet", unpinged, none, hideUnanswered, true);
    row("unanswered: a time", busy, none, hideUnanswered, true);
    const ListFilter maxPing = with([](ListFilter &f) { f.maxPing = 100; });
    row("max ping: over", far, none, maxPing, false);
    row("max ping: under", busy, none, maxPing, true);
    // The limit itself still passes: 100 is not over 100.
    row("max ping: exactly", server("S", "m", "1", "8", "100ms"), none, maxPing, true);
    // A server without a time is not over the limit. Hiding it is the business of hideUnanswered.
    row("max ping: no time", failed, none, maxPing, true);

    const auto mode = [](const QString &m) { return with([m](ListFilter &f) { f.mode = m; }); };
    row("mode 4on4: 4on4", busy, ktx("4on4"), mode(u"4on4"_s), true);
    row("mode 4on4: 2on2", busy, ktx("2on2"), mode(u"4on4"_s), false);
    // The mode comes from the details, so without them no server can pass a filter for a mode.
    row("mode 4on4: no status kept", busy, none, mode(u"4on4"_s), false);
    row("mode other: race", busy, ktx("race"), mode(u"other"_s), true);
    // ffa is a mode of its own and not "other", unlike race in the row before.
    row("mode other: ffa", busy, ktx("ffa"), mode(u"other"_s), false);

    const auto text = [](const QString &t) { return with([t](ListFilter &f) { f.text = t; }); };
    row("text in name, case ignored", busy, none, text(u"slipGATE"_s), true);
    row("text in map", busy, none, text(u"DM4"_s), true);
    row("text nowhere", busy, none, text(u"aerowalk"_s), false);
    // The record's name reads "Dust Bowl" with only "Dust" in the brown half. The text runs from
    // the coloured part into the plain one, so the name has to be turned into plain letters before
    // the search.
    row("text in a coloured name", coloured, none, text(u"dust b"_s), true);

    const ListFilter streamed = with([](ListFilter &f) { f.streamedOnly = true; });
    ServerDetails withStream = ktx("2on2");
    withStream.streams = {{1, "LocalQTV", "3@127.0.0.1:28000", 0}};
    // Has neither a mode nor streams; its *version is all that tells it is a QTV proxy.
    ServerDetails proxy;
    proxy.rules = {{"*version", "QTV 1.12"}};
    row("streamed only: a stream", busy, withStream, streamed, true);
    // A stream the proxy gave no address still says the match is streamed.
    ServerDetails unwatchable = ktx("2on2");
    unwatchable.streams = {{1, "", "", 0}};
    row("streamed only: a stream with nothing to watch", busy, unwatchable, streamed, true);
    row("streamed only: a QTV proxy", busy, proxy, streamed, true);
    row("streamed only: no stream", busy, ktx("2on2"), streamed, false);
    row("streamed only: no status kept", busy, none, streamed, false);

    // The parts are joined by "and". The busy server passes each: 5 of 16 players, 40 ms against a
    // limit of 50, mode 4on4, and "gate" within "Slipgate". The far one differs in its ping, and
    // 250 ms alone is enough to hide it.
    const ListFilter all = with([](ListFilter &f) {
        f.hideEmpty = f.hideFull = f.hideUnanswered = true;
        f.maxPing = 50;
        f.mode = u"4on4"_s;
        f.text = u"gate"_s;
    });
    row("every part: passes", busy, ktx("4on4"), all, true);
    row("every part: one fails", far, ktx("4on4"), all, false);
}

void TestListFilter::matching()
{
    QFETCH(ServerRecord, record);
    QFETCH(std::optional<ServerDetails>, details);
    QFETCH(ListFilter, filter);
    QFETCH(bool, shown);
    // Absent details become a null pointer, which matches() has to cope with.
    QCOMPARE(matches(record, details ? &*details : nullptr, filter), shown);
}

void TestListFilter::storedAndReadBack()
{
    TestSettings store;
    // An empty store must read as the default filter, so a first start hides no servers.
    QCOMPARE(readListFilter(store), ListFilter{});
    QVERIFY(readListFilter(store).isOff());
    ListFilter f;
    f.hideEmpty = true;
    f.hideUnanswered = true;
    f.maxPing = 80;
    f.mode = u"ctf"_s;
    // Quotes, = and ; have a meaning of their own in INI-style settings, so they show whether a
    // text comes back whole.
    f.text = u"dm6 \"quoted\" = ;"_s;
    f.region = u"South America"_s;
    f.country = u"BR"_s;
    f.streamedOnly = true;
    writeListFilter(store, f);
    // The values are written out before the store is opened anew, so that the comparison below is
    // about what was stored.
    QVERIFY(store.sync());
    store.reopen();
    QCOMPARE(readListFilter(store), f);
    QVERIFY(store.writes.first().startsWith(u"Filter/"_s));
}

void TestListFilter::unreadableValuesStayOff()
{
    TestSettings store;
    // Each value is wrong in its own way: a negative limit, a mode with foreign characters, a word
    // where a switch is expected, an unknown region, and a country that is no two-letter code. One
    // that got through would make isOff() false.
    store.write(u"Filter"_s, u"maxping"_s, u"-5"_s);
    store.write(u"Filter"_s, u"mode"_s, u"tdm; rm -rf"_s);
    store.write(u"Filter"_s, u"hideempty"_s, u"yes"_s);
    store.write(u"Filter"_s, u"region"_s, u"Atlantis"_s);
    store.write(u"Filter"_s, u"country"_s, u"../se"_s);
    QVERIFY(readListFilter(store).isOff());
    // A code in lower case is accepted, but read back in capitals.
    store.write(u"Filter"_s, u"country"_s, u"se"_s);
    QCOMPARE(readListFilter(store).country, u"SE"_s);
}

// Where a server is: its own countrycode, else where its address is; a
// server known nowhere passes no region or country.
void TestListFilter::places_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("countryCode");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("shown");
    // In this table 127.0.0.x is Sweden, 127.0.1.x Germany, 127.0.2.x the United States, and
    // 127.0.7.x is known nowhere. This address has no port and must be found all the same.
    QTest::newRow("Europe: Sweden")
        << QByteArray("127.0.0.5") << QByteArray() << u"Europe"_s << QString() << true;
    QTest::newRow("Europe: United States")
        << QByteArray("127.0.2.5:27500") << QByteArray() << u"Europe"_s << QString() << false;
    QTest::newRow("North America")
        << QByteArray("127.0.2.5:27500") << QByteArray() << u"North America"_s << QString() << true;
    // The address alone would say United States. The server's "se" goes before it, fits "SE"
    // whatever the case, and settles the region as well.
    QTest::newRow("the server's own word")
        << QByteArray("127.0.2.5:27500") << QByteArray("se") << u"Europe"_s << u"SE"_s << true;
    QTest::newRow("country: Germany")
        << QByteArray("127.0.1.5:27500") << QByteArray() << QString() << u"DE"_s << true;
    QTest::newRow("country: not Sweden")
        << QByteArray("127.0.1.5:27500") << QByteArray() << QString() << u"SE"_s << false;
    // Both have to fit: the address is in Germany, but Germany is not in Asia.
    QTest::newRow("region and country disagree")
        << QByteArray("127.0.1.5:27500") << QByteArray() << u"Asia"_s << u"DE"_s << false;
    QTest::newRow("known nowhere")
        << QByteArray("127.0.7.5:27500") << QByteArray() << u"Europe"_s << QString() << false;
    // With no place asked for, an unknown one is no reason to hide the server.
    QTest::newRow("known nowhere, any place")
        << QByteArray("127.0.7.5:27500") << QByteArray() << QString() << QString() << true;
}

void TestListFilter::places()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, countryCode);
    QFETCH(QString, region);
    QFETCH(QString, country);
    // Declared before the lookup and so destroyed after it: the directory with the database
    // outlives its reader.
    QTemporaryDir dir;
    const QString places = dir.filePath(u"places.db"_s);
    // The database has to be there before the lookup is made from its path.
    QVERIFY(writeLoopbackPlaces(places));
    const CountryLookup countries({places});
    ServerRecord r = server("Slipgate", "dm4", "3", "16", "12ms");
    r.address = address;
    ServerDetails d = ktx("4on4");
    // The rule is added only when the row has a code, so the other rows leave the place to the
    // address.
    if (!countryCode.isEmpty())
        d.rules.append({"countrycode", countryCode});
    ListFilter f;
    f.region = region;
    f.country = country;
    // QTEST takes the expected value from the "shown" column itself, so that column needs no
    // QFETCH.
    QTEST(matches(r, &d, f, &countries), "shown");
}

void TestListFilter::placesNeedTheLookup()
{
    const ServerRecord r = server("Slipgate", "dm4", "3", "16", "12ms");
    // With neither details nor a lookup the place stays unknown, and a filter for a region or a
    // country then hides the server.
    QVERIFY(!matches(r, nullptr, with([](ListFilter &f) { f.region = u"Europe"_s; })));
    QVERIFY(!matches(r, nullptr, with([](ListFilter &f) { f.country = u"SE"_s; })));
}

QTEST_GUILESS_MAIN(TestListFilter)
#include "test_listfilter.moc"
