// Find: a player in Quake's colours among the list's kept statuses, the
// results as they are typed, Connect and Details from a result.
#include "details/serverdetailswindow.h"
#include "live/endpoint.h"
#include "live/statusstore.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QShortcut>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QByteArray address(int i)
{
    return "127.0.0." + QByteArray::number(i + 1) + ":27500";
}

// Eight servers in the window, two of them with players kept.
void fillWithPlayers(WindowFixture &f)
{
    f.dir.write(u"slist.txt"_s, listOfServers(8, [](QVector<ServerRecord> &records) {
                    for (int i = 0; i < records.size(); ++i)
                        records[i].address = address(i);
                }));
    f.window->setWindowHeight(4965);
    f.window->updater().loadServerList();
    StatusStore kept;
    // "Milton" in Quake's brown letters on server 5, a 4on4 under way and
    // streamed.
    kept.keepReply(*parseEndpoint(address(5)), StatusStore::Kind::QuakeWorld,
                   "\xff\xff\xff\xffn\\mode\\4on4\\status\\12 min left\n"
                   "1 5 1 20 \"\xCD\xE9\xEC\xF4\xEF\xEE\" \"\" 4 4 \"red\"\n"
                   "2 3 1 30 \"bro\" \"\" 4 4 \"blue\"\n"
                   "qtv 1 \"LocalQTV\" \"3@127.0.0.1:28000\" 2\n");
    // Kept after server 5's reply although server 2 comes first in the list, so results in list
    // order cannot come from the order of keeping. The longer name also contains "milton", so both
    // servers match that text.
    kept.keepReply(*parseEndpoint(address(2)), StatusStore::Kind::QuakeWorld,
                   "\xff\xff\xff\xffn\\map\\dm2\n3 1 1 20 \"miltonius\"\n");
    f.window->updater().keepStatus(kept, {});
}

// item() is null for a cell that was never filled or lies outside the table. Such a cell reads as
// empty text, so a missing row fails a comparison instead of crashing.
QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}
} // namespace

class TestFind : public QObject
{
    Q_OBJECT
private slots:
    void resultsFollowTheTyping();
    void connectAndDetailsFromAResult();
    void ctrlFOpensFind();
};

void TestFind::resultsFollowTheTyping()
{
    WindowFixture f;
    fillWithPlayers(f);
    // Opens the window by its button; the other tests go through showFind() and the shortcut.
    f.button(u"findButton"_s)->click();
    FindWindow *w = f.window->findWindow();
    QVERIFY(w && w->isVisible());
    auto *box = w->findChild<QLineEdit *>(u"findTextBox"_s);
    // No Enter follows: the results must be there after the last key, whatever the case of the
    // letters.
    QTest::keyClicks(box, u"MIL"_s);
    QCOMPARE(w->results()->rowCount(), 2); // in list order: server 2, then server 5
    QCOMPARE(cell(w->results(), 0, 0), u"miltonius"_s);
    // keyClicks() adds to the text already there, making "MILTON", which both players' names still
    // contain.
    QTest::keyClicks(box, u"TON"_s);
    QCOMPARE(w->results()->rowCount(), 2);
    // Collects the whole second row, so an added or missing column fails the comparison too. The
    // mode, time left and stream come from server 5's kept reply; the server name, map and 1/16
    // are not in that reply and come from the list.
    const QStringList row = [&] {
        QStringList texts;
        for (int c = 0; c < w->results()->columnCount(); ++c)
            texts << cell(w->results(), 1, c);
        return texts;
    }();
    // Loopback addresses are in no country.
    QCOMPARE(row,
             (QStringList{u"Milton"_s, u"Server 5"_s, QString::fromLatin1(address(5)), QString(),
                          u"dm5"_s, u"4on4"_s, u"12 min left, streamed on QTV (2 watching)"_s,
                          u"1/16"_s, QString()}));
    // A server's name and map are found too.
    box->setText(u"server 7"_s);
    // setText() replaces the earlier search. Server 7 has no kept players, so its row comes from
    // the list alone.
    QCOMPARE(w->results()->rowCount(), 1);
    QCOMPARE(cell(w->results(), 0, 2), QString::fromLatin1(address(7)));
    box->setText(u"nobody"_s);
    QCOMPARE(w->results()->rowCount(), 0);
    // With no results there is no server to connect to.
    QVERIFY(!w->findChild<QPushButton *>(u"findConnectButton"_s)->isEnabled());
}

void TestFind::connectAndDetailsFromAResult()
{
    WindowFixture f;
    fillWithPlayers(f);
    f.window->showFind();
    FindWindow *w = f.window->findWindow();
    w->findChild<QLineEdit *>(u"findTextBox"_s)->setText(u"milton"_s);
    // Row 1 is server 5. Row 0, server 2, matches as well, so a Connect that ignored the selection
    // would give the wrong address below.
    w->results()->selectRow(1);
    // The spy must exist before the click. It listens to the Servers page, since Connect in the
    // Find window goes out through that page's signal.
    QSignalSpy connects(&f.window->servers(), &ServersPage::connectRequested);
    w->findChild<QPushButton *>(u"findConnectButton"_s)->click();
    QCOMPARE(connects.value(0).value(0).toString(), QString::fromLatin1(address(5)));
    // The selection is not made again, so it has to outlast Connect.
    w->findChild<QPushButton *>(u"findDetailsButton"_s)->click();
    QVERIFY(f.window->serverDetailsWindow());
    QVERIFY(f.window->serverDetailsWindow()->isVisible());
}

void TestFind::ctrlFOpensFind()
{
    WindowFixture f;
    fillWithPlayers(f);
    const QList<QShortcut *> shortcuts = f.window->findChildren<QShortcut *>();
    QShortcut *find = nullptr;
    for (QShortcut *s : shortcuts)
        if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_F))
            find = s;
    QVERIFY(find);
    // Emitting the signal directly avoids depending on the window being active and having the
    // keyboard focus, which a real key press would need.
    emit find->activated();
    QVERIFY(f.window->findWindow() && f.window->findWindow()->isVisible());
}

QTEST_MAIN(TestFind)
#include "test_find.moc"
