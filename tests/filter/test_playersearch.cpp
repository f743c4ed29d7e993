#include "filter/playersearch.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
ServerRecord server(const QByteArray &name, const QByteArray &map, const QByteArray &address)
{
    ServerRecord r;
    r.name = name;
    r.map = map;
    r.address = address;
    return r;
}

ClientInfo client(const QByteArray &name, bool spectator = false)
{
    ClientInfo c;
    c.name = name;
    c.spectator = spectator;
    return c;
}

// Three servers: two with players in Quake's colours, one with no status kept.
PlayerSearchIndex sampleIndex()
{
    const QList<ServerRecord> records = {
        server("Slipgate Central", "dm4", "127.0.0.1:27500"),
        server("\xC2\xE5\xF2\xEC\xE9\xEE 4on4", "dm2", "127.0.0.2:27500"), // "Berlin" in brown
        server("Quiet", "e1m1", "127.0.0.3:27500"),
        ServerRecord(), // the empty record after the list is not searched
    };
    QHash<QByteArray, ServerDetails> kept;
    kept[records[0].address].clients = {client("\xCD\xE9\xEC\xF4\xEF\xEE"), // "Milton" in brown
                                        client("bro"), client("Xantom", true)};
    kept[records[1].address].clients = {client("\x10mil\x11 gaz")}; // "[mil] gaz"
    PlayerSearchIndex index;
    index.build(
        3, [&records](int i) { return RecordView(records[i]); },
        [kept](const RecordView &r) -> std::optional<ServerDetails> {
            const QByteArray address = r.address.toByteArray();
            if (!kept.contains(address))
                return std::nullopt;
            return kept.value(address);
        });
    return index;
}

using Hit = std::pair<int, int>; // record, client (-1: the server's name or map)
} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(QList<Hit>)

class TestPlayerSearch : public QObject
{
    Q_OBJECT
private slots:
    void search_data();
    void search();
    void updateReplacesOneRecord();
};

void TestPlayerSearch::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Hit>>("hits");
    QTest::newRow("coloured name, typed plainly") << u"milton"_s << QList<Hit>{{0, 0}};
    QTest::newRow("case ignored") << u"MILT"_s << QList<Hit>{{0, 0}};
    QTest::newRow("part of several, in list order") << u"mil"_s << QList<Hit>{{0, 0}, {1, 0}};
    QTest::newRow("gold brackets read as brackets") << u"[mil]"_s << QList<Hit>{{1, 0}};
    QTest::newRow("spectators are found") << u"xant"_s << QList<Hit>{{0, 2}};
    QTest::newRow("coloured server name") << u"berlin"_s << QList<Hit>{{1, -1}};
    QTest::newRow("map") << u"E1M1"_s << QList<Hit>{{2, -1}};
    QTest::newRow("nothing") << u"aerowalk"_s << QList<Hit>{};
    QTest::newRow("blank finds nothing") << u"  "_s << QList<Hit>{};
    QTest::newRow("empty finds nothing") << QString() << QList<Hit>{};
}

void TestPlayerSearch::search()
{
    QFETCH(QString, text);
    QFETCH(QList<Hit>, hits);
    // Built on the first row and shared by the later ones.
    static const PlayerSearchIndex index = sampleIndex();
    QList<Hit> found;
    for (const PlayerSearchIndex::Entry &e : index.search(text))
        found.append({e.record, e.client});
    QCOMPARE(found, hits);
}

// A server that answers has its entries made anew, in its place in the
// list; a record updated over and over still reads as it was last told.
void TestPlayerSearch::updateReplacesOneRecord()
{
    PlayerSearchIndex index = sampleIndex();
    ServerDetails now;
    now.clients = {client("gaz"), client("Milton")};
    const ServerRecord quiet = server("Quiet", "e1m1", "127.0.0.3:27500");
    index.update(2, quiet, now);
    const auto hits = [&index](const QString &text) {
        QList<Hit> found;
        for (const PlayerSearchIndex::Entry &e : index.search(text))
            found.append({e.record, e.client});
        return found;
    };
    QCOMPARE(hits(u"gaz"_s), (QList<Hit>{{1, 0}, {2, 0}}));
    QCOMPARE(hits(u"milton"_s), (QList<Hit>{{0, 0}, {2, 1}}));
    const ServerRecord renamed = server("Slipgate Central", "e2m3", "127.0.0.1:27500");
    for (int round = 0; round < 3000; ++round)
        index.update(0, renamed, round % 2 ? now : ServerDetails());
    QCOMPARE(hits(u"milton"_s), (QList<Hit>{{0, 1}, {2, 1}}));
    QCOMPARE(hits(u"e2m3"_s), (QList<Hit>{{0, -1}}));
    QCOMPARE(hits(u"dm4"_s), QList<Hit>{});
    QCOMPARE(index.size(), 3 + 2 + 3); // records 0 and 2 with two players each, 1 with one
    index.update(7, quiet, now);       // no such record: nothing changes
    QCOMPARE(index.size(), 8);
}

QTEST_GUILESS_MAIN(TestPlayerSearch)
#include "test_playersearch.moc"
