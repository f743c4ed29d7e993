// Watch on QTV from the main window: the row menu's "Watch on QTV" (or
// "Watch…" with a choice) for servers whose kept status lists streams and
// for a QTV proxy's row, the details window's Watch, what reaches the game
// (the window titled "quake", or q95.bat started with +qtvplay), and
// targets refused before anything reaches it.
#include "details/serverdetailswindow.h"
#include "game/gamecontrol.h"
#include "live/statusstore.h"
#include "windowfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray kFF("\xff\xff\xff\xff");

// Five servers: one stream, two streams, a stream with nothing to watch,
// none, and a QTV proxy as a live list gives its row.
const QByteArray kList = "127.0.0.1:27500,QuakeWorld,One Stream,dm2,2,8\r\n"
                         "127.0.0.2:27500,QuakeWorld,Two Streams,dm4,2,8\r\n"
                         "127.0.0.3:27500,QuakeWorld,Nowhere To Watch,dm6,2,8\r\n"
                         "127.0.0.4:27500,QuakeWorld,Unstreamed,e1m1,2,8\r\n"
                         "127.0.0.5:28000,QTV,Local Proxy,,3,100\r\n";

void keep(StatusStore &store, const char *address, const QByteArray &streamLines)
{
    store.keepReply(*parseEndpoint(address), StatusStore::Kind::QuakeWorld,
                    kFF + "n\\hostname\\x\\map\\dm2\n1 0 1 20 \"p\" \"\" 0 0\n" + streamLines);
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

class TestWatch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneStreamWatchedFromTheRowMenu();
    void severalStreamsOfferAChoice();
    void noWatchWithoutSomewhereToWatch_data();
    void noWatchWithoutSomewhereToWatch();
    void proxyRowWatchesTheProxy();
    void detailsWindowWatches();
    void noGameRunningStartsItWatching();
    void refusedTargetsReachNothing_data();
    void refusedTargetsReachNothing();

private:
    QMenu *rowMenu(int record);
    QStringList entries(QMenu *menu) const;

    std::optional<WindowFixture> f;
};

void TestWatch::init()
{
    f.emplace();
    f->dir.write(u"slist.txt"_s, kList);
    f->window->setWindowHeight(4965);
    f->window->updater().loadServerList();
    QCOMPARE(f->serverCount(), 5);
    f->window->show();
    QApplication::setActiveWindow(f->window.get());
    QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
    StatusStore kept;
    keep(kept, "127.0.0.1:27500", "qtv 1 \"LocalQTV\" \"3@127.0.0.1:28000\" 4\n");
    keep(kept, "127.0.0.2:27500",
         "qtv 1 \"LocalQTV\" \"4@127.0.0.1:28000\" 1\nqtv 2 \"Q&A TV\" \"9@127.0.0.9:28000\" 0\n");
    keep(kept, "127.0.0.3:27500",
         "qtv 1 \"\" \"\" 0\nqtv 2 \"evil\" \"3@127.0.0.1:28000;quit\" 0\n");
    keep(kept, "127.0.0.4:27500", {});
    f->window->updater().keepStatus(kept, {});
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void TestWatch::cleanup()
{
    f.reset();
}

QMenu *TestWatch::rowMenu(int record)
{
    f->window->servers().focusRecord(record);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
    QMenu *menu = f->window->servers().rowMenu();
    return menu && menu->isVisible() ? menu : nullptr;
}

QStringList TestWatch::entries(QMenu *menu) const
{
    QStringList texts;
    for (const QAction *a : menu->actions())
        texts << a->text();
    return texts;
}

void TestWatch::oneStreamWatchedFromTheRowMenu()
{
    QMenu *menu = rowMenu(0);
    QVERIFY(menu);
    QCOMPARE(entries(menu), (QStringList{u"Connect"_s, u"Connect by best route"_s, u"Observe"_s,
                                         u"Watch on QTV"_s, u"Details\u2026"_s, u"Copy address"_s,
                                         u"Add to User Servers"_s, u"Tell me when\u2026"_s}));
    menu->findChild<QAction *>(u"watchAction"_s)->trigger();
    QCOMPARE(clipboard(), u"qtvplay 3@127.0.0.1:28000\r"_s);
    QCOMPARE(f->test.game.calls.value(0), u"activate quake"_s);
    // A stream watched is no server joined: the recent list stays.
    QCOMPARE(f->window->game().recentList(), QStringList(5, u"-1"_s));
}

void TestWatch::severalStreamsOfferAChoice()
{
    QMenu *menu = rowMenu(1);
    QVERIFY(menu);
    QVERIFY(entries(menu).contains(u"Watch\u2026"_s));
    QVERIFY(!menu->findChild<QAction *>(u"watchAction"_s));
    QMenu *choice = menu->findChild<QMenu *>(u"watchMenu"_s);
    QVERIFY(choice);
    // An "&" in a stream's name is shown, not taken as a shortcut.
    QCOMPARE(entries(choice),
             (QStringList{u"LocalQTV \u2014 1 watching"_s, u"Q&&A TV \u2014 0 watching"_s}));
    choice->findChild<QAction *>(u"watchAction1"_s)->trigger();
    QCOMPARE(clipboard(), u"qtvplay 9@127.0.0.9:28000\r"_s);
}

// A stream that names nowhere to watch, or somewhere that is no address,
// and a server with no stream get no Watch at all.
void TestWatch::noWatchWithoutSomewhereToWatch_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("nowhere, or no address") << 2;
    QTest::newRow("no stream") << 3;
}

void TestWatch::noWatchWithoutSomewhereToWatch()
{
    QFETCH(int, record);
    QMenu *menu = rowMenu(record);
    QVERIFY(menu);
    QVERIFY(!entries(menu).join(u'|').contains(u"Watch"_s));
}

void TestWatch::proxyRowWatchesTheProxy()
{
    QMenu *menu = rowMenu(4);
    QVERIFY(menu);
    // A proxy has viewers, no spectators.
    QCOMPARE(entries(menu), (QStringList{u"Connect"_s, u"Watch on QTV"_s, u"Details\u2026"_s,
                                         u"Copy address"_s, u"Add to User Servers"_s}));
    menu->findChild<QAction *>(u"watchAction"_s)->trigger();
    QCOMPARE(clipboard(), u"qtvplay 127.0.0.5:28000\r"_s);
}

void TestWatch::detailsWindowWatches()
{
    f->window->showServerDetails(u"127.0.0.1:27500"_s);
    ServerDetailsWindow *details = f->window->serverDetailsWindow();
    QVERIFY(details);
    auto *watch = details->findChild<QPushButton *>(u"qtvWatchButton0"_s);
    QVERIFY(watch && watch->isVisible());
    watch->click();
    QCOMPARE(clipboard(), u"qtvplay 3@127.0.0.1:28000\r"_s);
}

// The game that is started to watch gets "+qtvplay STREAM@PROXY".
void TestWatch::noGameRunningStartsItWatching()
{
    QVERIFY(QDir(f->dir.path()).mkpath(u"quake"_s));
    f->dir.write(u"quake/q95.bat"_s, "#!/bin/sh\n");
    f->textBox(u"quakeDirEdit"_s)->setText(u"quake\\"_s);
    f->test.game.windowExists = false;
    f->test.dialogs.nextAnswer = true;
    f->window->game().watch(u"3@127.0.0.1:28000"_s);
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QCOMPARE(f->test.dialogs.shown.front().text,
             u"Quake is not running. Start it and watch 3@127.0.0.1:28000?"_s);
    QCOMPARE(f->test.processes.started.size(), 1);
    QCOMPARE(f->test.processes.started.front().args.mid(1),
             (QStringList{u"+qtvplay"_s, u"3@127.0.0.1:28000"_s}));
}

void TestWatch::refusedTargetsReachNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("command after the port") << u"3@127.0.0.1:28000;quit"_s;
    QTest::newRow("command in the stream") << u"3;quit@127.0.0.1:28000"_s;
    QTest::newRow("demo up a folder") << u"file:../x.cfg@127.0.0.1:28000"_s;
    QTest::newRow("no port") << u"3@127.0.0.1"_s;
}

void TestWatch::refusedTargetsReachNothing()
{
    QFETCH(QString, target);
    f->window->game().watch(target);
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QVERIFY(f->test.dialogs.shown.front().text.startsWith(u"This is not a QTV stream"_s));
    QCOMPARE(clipboard(), u"before"_s);
    QVERIFY(f->test.game.calls.isEmpty());
    QVERIFY(f->test.processes.started.isEmpty());
}

QTEST_MAIN(TestWatch)
#include "test_watch.moc"
