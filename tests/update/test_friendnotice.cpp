// Friends told by a real notification daemon: dunst on a private session
// bus under Xvfb, a friend (our own QuakeWorld client) joining the rig's
// mvdsv between two live updates, the notification read back with
// dunstctl, and its Join action starting the Connect path.
#include "dunst.h"
#include "game/gamecontrol.h"
#include "liverig.h"
#include "rigclients.h"
#include "windowfixture.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class TestFriendNotice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void friendJoiningIsToldOnceAndJoinConnects();

private:
    void updateFromMaster();

    LiveRig m_live{120};
    Endpoint m_master, m_server;
    Dunst m_dunst;
    std::optional<WindowFixture> f;
};

void TestFriendNotice::initTestCase()
{
    QVERIFY2(m_dunst.start(120), qPrintable(m_dunst.error()));

    QVERIFY2(m_live.start({{u"Friends Place"_s}, {u"+serverinfo"_s, u"mode"_s, u"4on4"_s}}),
             qPrintable(m_live.error()));
    m_master = m_live.master;
    m_server = m_live.quakeWorld.front();
}

void TestFriendNotice::updateFromMaster()
{
    f->button(u"updateButton"_s)->click();
    QCOMPARE(f->serverCount(), 1);
}

void TestFriendNotice::friendJoiningIsToldOnceAndJoinConnects()
{
    f.emplace();
    f->test.pump.realTimeDivisor = 4;
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    f->checkBox(u"useMastersCheck"_s)->setChecked(true);
    f->textBox(u"mastersEdit"_s)->setText(QString::fromLatin1(m_master.text()));
    f->window->setFriends({u"Milton"_s});

    updateFromMaster();
    auto bystander = RigClient::joinQuakeWorld(m_server, "bro");
    QVERIFY(bystander);
    // In Quake's brown letters, as a player types a fancy name.
    auto friendClient = RigClient::joinQuakeWorld(m_server, "\xCD\xE9\xEC\xF4\xEF\xEE");
    QVERIFY(friendClient);
    updateFromMaster();
    updateFromMaster(); // stays: no repeat

    const QString address = QString::fromLatin1(m_server.text());
    QVERIFY(!f->window->game().recentList().contains(address));
    // Join is the notification's default action.
    Dunst::ctl({u"action"_s, u"0"_s});
    QTRY_VERIFY_WITH_TIMEOUT(f->window->game().recentList().contains(address), 5000);

    Dunst::ctl({u"close-all"_s});
    QTRY_COMPARE_WITH_TIMEOUT(Dunst::summaries(),
                              QStringList{u"Milton is playing on Friends Place \u2014 "_s +
                                          QString::fromLatin1(f->record(0).map) + u", 4on4"_s},
                              5000);
    f.reset();
}

QTEST_MAIN(TestFriendNotice)
#include "test_friendnotice.moc"
