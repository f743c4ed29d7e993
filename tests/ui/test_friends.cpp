// Friends without a notification service: the status bar tells who newly
// plays where, once while they stay, again after they leave and come back.
#include "live/endpoint.h"
#include "live/statusstore.h"
#include "notify/friendnotices.h"
#include "windowfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QByteArray kAddress = "127.0.0.6:27500";

void keep(WindowFixture &f, const QByteArray &players)
{
    StatusStore answer;
    answer.keepReply(*parseEndpoint(kAddress), StatusStore::Kind::QuakeWorld,
                     "\xff\xff\xff\xffn\\mode\\4on4\n" + players);
    f.window->updater().keepStatus(answer, {});
}

// What one update tells, as the status bar shows it.
QString afterUpdate(WindowFixture &f)
{
    f.window->setStatusText(QString());
    f.window->friendNotices().check();
    // The notifier answers from the event loop.
    QCoreApplication::processEvents();
    return f.window->statusText();
}
} // namespace

class TestFriends : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void toldOnceWhileTheyStay();
    void emptyListTellsNothing();
    void aFewNoticesThenHowManyMore_data();
    void aFewNoticesThenHowManyMore();
};

void TestFriends::initTestCase()
{
    // No session bus: the status bar is the only place left to tell it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
}

void TestFriends::toldOnceWhileTheyStay()
{
    WindowFixture f;
    f.dir.write(u"slist.txt"_s, listOfServers(8, [](QVector<ServerRecord> &records) {
                    records[5].address = kAddress;
                }));
    f.window->setWindowHeight(4965);
    f.window->updater().loadServerList();
    f.window->setFriends({u"Milton"_s});
    keep(f, "1 5 1 20 \"bro\"\n");
    QCOMPARE(afterUpdate(f), QString());
    // Joins in Quake's brown letters.
    keep(f, "1 5 1 20 \"bro\"\n2 3 1 20 \"\xCD\xE9\xEC\xF4\xEF\xEE\"\n");
    QCOMPARE(afterUpdate(f), u"Milton is playing on Server 5 \u2014 dm5, 4on4"_s);
    QCOMPARE(afterUpdate(f), QString());
    keep(f, "1 5 1 20 \"bro\"\n");
    QCOMPARE(afterUpdate(f), QString());
    keep(f, "2 3 1 20 \"milton\"\n");
    QCOMPARE(afterUpdate(f), u"Milton is playing on Server 5 \u2014 dm5, 4on4"_s);
}

void TestFriends::emptyListTellsNothing()
{
    WindowFixture f;
    f.dir.write(u"slist.txt"_s, listOfServers(8, [](QVector<ServerRecord> &records) {
                    records[5].address = kAddress;
                }));
    f.window->setWindowHeight(4965);
    f.window->updater().loadServerList();
    keep(f, "2 3 1 20 \"milton\"\n");
    QCOMPARE(afterUpdate(f), QString());
    QVERIFY(f.window->friends().isEmpty());
}

void TestFriends::aFewNoticesThenHowManyMore_data()
{
    QTest::addColumn<int>("friendsJoining");
    QTest::addColumn<int>("notices");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("as many as are told") << 3 << 3;
    QTest::newRow("one more than that") << 4 << 4;
    QTest::newRow("a crowd") << 40 << 4;
}

// A list where many friends turn up at once (a master can list thousands
// of servers that all name them) gives a few notices and one for the rest.
void TestFriends::aFewNoticesThenHowManyMore()
{
    QFETCH(int, friendsJoining);
    QFETCH(int, notices);
    WindowFixture f;
    f.dir.write(u"slist.txt"_s, listOfServers(8, [](QVector<ServerRecord> &records) {
                    records[5].address = kAddress;
                }));
    f.window->setWindowHeight(4965);
    f.window->updater().loadServerList();
    QStringList friends;
    QByteArray players;
    for (int i = 0; i < friendsJoining; ++i) {
        friends << u"friend%1"_s.arg(i);
        players += QByteArray::number(i + 1) + " 0 1 20 \"friend" + QByteArray::number(i) + "\"\n";
    }
    f.window->setFriends(friends);
    keep(f, players);
    QSignalSpy told(&f.window->friendNotices(), &FriendNotices::statusText);
    f.window->friendNotices().check();
    QTRY_COMPARE(told.size(), notices);
    QTest::qWait(50);
    QCOMPARE(told.size(), notices);
    if (friendsJoining > FriendNotices::kMaxNotices)
        QCOMPARE(told.constLast().constFirst().toString(),
                 u"And %1 more: Find shows where your friends play."_s.arg(
                     friendsJoining - FriendNotices::kMaxNotices));
}

QTEST_MAIN(TestFriends)
#include "test_friends.moc"
