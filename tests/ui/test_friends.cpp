// Friends without a notification service: the status bar tells who newly
// plays where, once while they stay, again after they leave and come back.
#include "live/endpoint.h"
#include "live/statusstore.h"
#include "windowfixture.h"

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
    f.window->checkFriends();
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

QTEST_MAIN(TestFriends)
#include "test_friends.moc"
