// Connect from the Servers list, the Recent page and the User Servers page:
// the clipboard text, the recent list, the game's window and its keys.
#include "testplatform.h"
#include "widgets/controls.h"
#include "ui/quake.h"
#include "widgets/tabcontrol.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QStringList kGameCalls{u"activate quake"_s, u"keys % ep"_s, u"keys % r"_s};

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}
} // namespace

class TestConnect : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fromServersRow();
    void yieldsBetweenTheTwoSequences();
    void joinsPushTheRecentList();
    void ignoredWhilePingAllRuns();
    void fromRecentPage();
    void recentRowWithoutServerIgnoresConnect();
    void fromUserServersLeavesRecentListAlone();
    void refusedAddresses_data();
    void refusedAddresses();
    void refusedListAddress();
    void noGameWindow();

private:
    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    Quake *m_window = nullptr;
};

void TestConnect::init()
{
    m_test = new TestPlatform;
    m_dir = new TempAppDir;
    m_dir->write(u"slist.txt"_s, "127.0.1.1,Loc,Alpha,dm1,1,16\r\n"
                                 "127.0.1.2:26001,Loc,Beta,dm2,2,16\r\n"
                                 "127.0.1.3,Loc,Gamma,e1m1,3,8\r\n"
                                 "127.0.1.4;quit,Loc,Bad,e1m2,0,8\r\n");
    m_window = new Quake(m_test->platform(), m_dir->path());
    m_window->setWindowHeight(6000);
    m_window->LoadServerList();
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void TestConnect::cleanup()
{
    delete m_window;
    delete m_dir;
    delete m_test;
}

void TestConnect::fromServersRow()
{
    m_window->rows[1].connect->click();

    QCOMPARE(clipboard(), u"connect 127.0.1.2:26001\r"_s);
    QCOMPARE(m_window->RecentList,
             QStringList({u"127.0.1.2:26001"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s}));
    QCOMPARE(m_test->game.calls, kGameCalls);
    // The Recent page is refilled.
    QCOMPARE(Controls::captionText(m_window->recent[0].rconnect), u"Beta"_s);
    QCOMPARE(m_window->recent[1].raddress->text(), u"--"_s);
    QVERIFY(m_test->dialogs.shown.isEmpty());
}

void TestConnect::yieldsBetweenTheTwoSequences()
{
    QList<int> yieldsAtKeys;
    m_test->game.onKeys = [&](const QString &) { yieldsAtKeys.append(m_test->pump.yields); };
    m_window->connect_Click(0);
    QCOMPARE(yieldsAtKeys.size(), 2);
    QCOMPARE(yieldsAtKeys[1] - yieldsAtKeys[0], 1);
}

void TestConnect::joinsPushTheRecentList()
{
    m_window->RecentList = {u"o0"_s, u"o1"_s, u"o2"_s, u"o3"_s, u"o4"_s};
    m_window->connect_Click(0);
    m_window->connect_Click(1);
    m_window->connect_Click(0);
    QCOMPARE(m_window->RecentList,
             QStringList({u"127.0.1.1"_s, u"127.0.1.2:26001"_s, u"127.0.1.1"_s, u"o0"_s, u"o1"_s}));
    m_window->connect_Click(0);
    QCOMPARE(m_window->RecentList,
             QStringList({u"127.0.1.1"_s, u"127.0.1.2:26001"_s, u"127.0.1.1"_s, u"o0"_s, u"o1"_s}));
}

void TestConnect::ignoredWhilePingAllRuns()
{
    m_window->pingprogress->show();
    m_window->connect_Click(0);
    QCOMPARE(clipboard(), u"before"_s);
    QCOMPARE(m_window->RecentList, QStringList(5, u"-1"_s));
    QVERIFY(m_test->game.calls.isEmpty());
}

void TestConnect::fromRecentPage()
{
    m_window->RecentList = {u"127.0.1.3"_s, u"127.0.1.1"_s, u"-1"_s, u"-1"_s, u"-1"_s};
    m_window->maintab->setCurrentIndex(2);
    m_window->RefreshRecentTab();
    m_window->recent[1].rconnect->click();

    QCOMPARE(clipboard(), u"connect 127.0.1.1\r"_s);
    QCOMPARE(m_window->RecentList,
             QStringList({u"127.0.1.1"_s, u"127.0.1.3"_s, u"127.0.1.1"_s, u"-1"_s, u"-1"_s}));
    QCOMPARE(m_test->game.calls, kGameCalls);
    QCOMPARE(Controls::captionText(m_window->recent[0].rconnect), u"Alpha"_s);
}

void TestConnect::recentRowWithoutServerIgnoresConnect()
{
    m_window->RecentList = {u"127.0.1.3"_s, u"127.0.9.9"_s, u"-1"_s, u"-1"_s, u"-1"_s};
    m_window->maintab->setCurrentIndex(2);
    m_window->RefreshRecentTab();
    m_window->rconnect_Click(1);
    m_window->rconnect_Click(4);
    QCOMPARE(clipboard(), u"before"_s);
    QVERIFY(m_test->game.calls.isEmpty());
    QVERIFY(m_test->dialogs.shown.isEmpty());
}

void TestConnect::fromUserServersLeavesRecentListAlone()
{
    m_window->RecentList = {u"127.0.1.3"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s};
    m_window->maintab->setCurrentIndex(1);
    m_window->user[2].uaddress->setText(u"127.0.0.9:26005"_s);
    m_window->recent[0].rconnect->setText(u"stale"_s);
    m_window->user[2].uconnect->click();

    QCOMPARE(clipboard(), u"connect 127.0.0.9:26005\r"_s);
    QCOMPARE(m_window->RecentList,
             QStringList({u"127.0.1.3"_s, u"-1"_s, u"-1"_s, u"-1"_s, u"-1"_s}));
    QCOMPARE(m_test->game.calls, kGameCalls);
    QCOMPARE(Controls::captionText(m_window->recent[0].rconnect), u"Gamma"_s);
}

void TestConnect::refusedAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("placeholder") << u"IP Address"_s;
    QTest::newRow("second command") << u"127.0.0.5;quit"_s;
    QTest::newRow("blank") << u"127.0.0.5 "_s;
    QTest::newRow("quotes") << u"\"127.0.0.5\""_s;
    QTest::newRow("empty") << QString();
}

void TestConnect::refusedAddresses()
{
    QFETCH(QString, address);
    m_window->maintab->setCurrentIndex(1);
    m_window->user[0].uaddress->setText(address);
    m_window->recent[0].rconnect->setText(u"untouched"_s);
    m_window->uconnect_Click(0);

    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->dialogs.shown[0].title, u"Dravimor"_s);
    QVERIFY(m_test->dialogs.shown[0].text.startsWith(u"This is not a server address"_s));
    QCOMPARE(clipboard(), u"before"_s);
    QCOMPARE(m_window->RecentList, QStringList(5, u"-1"_s));
    QVERIFY(m_test->game.calls.isEmpty());
    QCOMPARE(m_window->recent[0].rconnect->text(), u"untouched"_s);
}

void TestConnect::refusedListAddress()
{
    QCOMPARE(m_window->rows[3].address->text(), u"127.0.1.4;quit"_s);
    m_window->connect_Click(3);
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(clipboard(), u"before"_s);
    QCOMPARE(m_window->RecentList, QStringList(5, u"-1"_s));
    QVERIFY(m_test->game.calls.isEmpty());
}

void TestConnect::noGameWindow()
{
    m_test->game.windowExists = false;
    m_window->connect_Click(2);

    QCOMPARE(clipboard(), u"connect 127.0.1.3\r"_s);
    QCOMPARE(m_window->RecentList[0], u"127.0.1.3"_s);
    QCOMPARE(m_test->game.calls, QStringList{u"activate quake"_s});
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->dialogs.shown[0].title, u"Dravimor"_s);
    QVERIFY(m_test->dialogs.shown[0].text.startsWith(u"No running Quake window was found."_s));
    QCOMPARE(Controls::captionText(m_window->recent[0].rconnect), u"Gamma"_s);
}

QTEST_MAIN(TestConnect)
#include "test_connect.moc"
