// The pages redraw from what the server table announces: a record changed
// by anyone shows in the rows that show it, a new list or order shows at
// once, and a new list is filtered again. A small fixture: the two pages on
// bare widgets over a table of their own, with nobody asking them to
// refresh.
#include "platform/paintfreeze.h"
#include "probe/pingprobe.h"
#include "saved/recentpage.h"
#include "serverlist/servertable.h"
#include "settings/appsettings.h"
#include "testplatform.h"
#include "ui/serverspage.h"
#include "widgets/busypointer.h"
#include "widgets/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kFrameHeight = 3690; // the design's frame: six rows

struct Pages
{
    Pages()
    {
        servers = new ServersPage(&serversPage, table, settings, probe, test.pump, busy, freeze);
        recent = new RecentPage(&recentPage, settings, table, probe, busy);
    }

    // Loads servers "Server 0".."Server n-1" on 127.0.0.1.., with users[i]
    // players each, and lays the list out.
    void load(const QList<int> &users)
    {
        table.beginLoad();
        for (int i = 0; i < users.size(); ++i) {
            ServerRecord r;
            r.name = "Server " + QByteArray::number(i);
            r.address = "127.0.0." + QByteArray::number(i + 1);
            r.map = "dm" + QByteArray::number(i);
            r.users = QByteArray::number(users[i]);
            r.maxusers = "16";
            r.pingtext = QByteArray::number(100 - i) + "ms";
            table.append(r);
        }
        table.endLoad();
        servers->layoutRows(kFrameHeight);
    }

    QLabel *listLabel(const QString &name, int row) const
    {
        return serversPage.findChildren<QLabel *>(name).value(row);
    }
    QString listCaption(int row) const
    {
        return Controls::captionText(
            serversPage.findChildren<QPushButton *>(u"connectButton"_s).value(row));
    }
    QLabel *recentLabel(const QString &name, int row) const
    {
        return recentPage.findChildren<QLabel *>(name).value(row);
    }

    TestPlatform test;
    TempAppDir dir;
    ServerTable table;
    AppSettings settings;
    PingProbe probe{test.pump, test.processes, dir.path()};
    PaintFreeze freeze;
    QWidget window;
    QWidget serversPage{&window};
    QWidget recentPage{&window};
    BusyPointer busy{&window};
    ServersPage *servers = nullptr; // owned by its page
    RecentPage *recent = nullptr;   // owned by its page
};
} // namespace

class TestPagesFollowTable : public QObject
{
    Q_OBJECT
private slots:
    void listRowShowsAChangedRecord_data();
    void listRowShowsAChangedRecord();
    void listShowsANewOrder();
    void newListIsFilteredAgain();
    void recentRowShowsAChangedRecord();
};

void TestPagesFollowTable::listRowShowsAChangedRecord_data()
{
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("row"); // -1: no row shows it

    QTest::newRow("first row") << 0 << 0 << 0;
    QTest::newRow("middle row") << 0 << 2 << 2;
    QTest::newRow("below the rows") << 0 << 7 << -1;
    QTest::newRow("scrolled to it") << 3 << 7 << 4;
}

void TestPagesFollowTable::listRowShowsAChangedRecord()
{
    QFETCH(int, scroll);
    QFETCH(int, record);
    QFETCH(int, row);
    Pages p;
    p.load({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    QCOMPARE(p.servers->visibleRows(), 6);
    p.servers->setScrollOffset(scroll);
    QStringList before;
    for (int i = 0; i < 6; ++i)
        before << p.listLabel(u"pingTime"_s, i)->text();

    ServerRecord fresh = p.table.at(record).toRecord();
    fresh.pingtext = "42ms";
    fresh.map = "e4m3";
    fresh.users = "9";
    p.table.setStatus(record, fresh);

    for (int i = 0; i < 6; ++i) {
        if (i == row) {
            QCOMPARE(p.listLabel(u"pingTime"_s, i)->text(), u"42ms"_s);
            QCOMPARE(p.listLabel(u"mapBox"_s, i)->text(), u"e4m3"_s);
            QCOMPARE(p.listLabel(u"playersBox"_s, i)->text(), u"9/16"_s);
            QVERIFY(p.listLabel(u"pingTime"_s, i)->accessibleName().endsWith(u"42ms"_s));
        } else {
            QCOMPARE(p.listLabel(u"pingTime"_s, i)->text(), before[i]);
        }
    }
}

void TestPagesFollowTable::listShowsANewOrder()
{
    Pages p;
    p.load({1, 1, 1, 1, 1, 1});
    QCOMPARE(p.listCaption(0), u"Server 0"_s);
    // Ping times fall from 100ms: by speed, the last server comes first.
    p.table.sort(false, true);
    QCOMPARE(p.listCaption(0), u"Server 5"_s);
    QCOMPARE(p.listLabel(u"pingTime"_s, 0)->text(), u"95ms"_s);
    QCOMPARE(p.listLabel(u"rowNumber"_s, 0)->text(), u"1"_s);
}

void TestPagesFollowTable::newListIsFilteredAgain()
{
    Pages p;
    AppSettings::Values values = p.settings.values();
    values.listFilter.hideEmpty = true;
    p.settings.setValues(values);
    QSignalSpy shown(p.servers, &ServersPage::shownChanged);

    p.load({0, 3, 0, 2, 5});
    QCOMPARE(shown.size(), 1);
    QVERIFY(p.servers->isFiltered());
    QCOMPARE(p.servers->shownCount(), 3);
    QCOMPARE(p.listCaption(0), u"Server 1"_s);
    QCOMPARE(p.listCaption(1), u"Server 3"_s);

    // The next list: the filter runs over it without being asked.
    p.table.beginLoad();
    ServerRecord full;
    full.name = "Full house";
    full.address = "127.0.0.9";
    full.users = "16";
    p.table.append(full);
    p.table.endLoad();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(p.servers->shownCount(), 1);
    QCOMPARE(p.servers->recordAt(0), 0);
    QCOMPARE(p.listCaption(0), u"Full house"_s);
}

void TestPagesFollowTable::recentRowShowsAChangedRecord()
{
    Pages p;
    p.load({1, 1, 1, 1});
    AppSettings::Values values = p.settings.values();
    values.recentServers[0] = u"127.0.0.3"_s;
    p.settings.setValues(values);
    p.recent->refresh();
    QCOMPARE(p.recentLabel(u"pingTime"_s, 0)->text(), u"98ms"_s);

    p.table.setPingText(2, "7ms");
    QCOMPARE(p.recentLabel(u"pingTime"_s, 0)->text(), u"7ms"_s);
    p.table.setPingText(1, "8ms");
    QCOMPARE(p.recentLabel(u"pingTime"_s, 0)->text(), u"7ms"_s);

    // A new list: the page shows it when it is refilled, and until then a
    // change at the index its server had is another server's.
    p.table.beginLoad();
    p.table.endLoad();
    p.table.setPingText(0, "9ms");
    QCOMPARE(p.recentLabel(u"pingTime"_s, 0)->text(), u"7ms"_s);
    p.recent->refresh();
    QCOMPARE(p.recentLabel(u"addressBox"_s, 0)->text(), u"--"_s);
}

QTEST_MAIN(TestPagesFollowTable)
#include "test_pagesfollowtable.moc"
