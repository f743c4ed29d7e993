// Find over a list from the page, as a user meets it: the window asks
// every listed server for its status at once (real mvdsv with KTX on
// loopback, ports that never answer, an address that cannot be asked),
// shows the progress and an ABORT button, and finds the players in what
// came. Results follow a list or status that lands while the window is
// open, keeping the search text and the chosen result.
#include "gamerig.h"
#include "listservers.h"
#include "rigclients.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// "Milton" in Quake's brown letters.
const QByteArray kBrownMilton("\xcd\xe9\xec\xf4\xef\xee");
enum Column
{
    Player,
    Server,
    Address,
    Country,
    Map,
    Mode,
    Match,
    Players,
    Ping
};

QString cell(const QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text() : QString();
}

QStringList column(const QTableWidget *t, int c)
{
    QStringList out;
    for (int row = 0; row < t->rowCount(); ++row)
        out << cell(t, row, c);
    return out;
}

int rowOf(const QTableWidget *t, const QString &player)
{
    return int(column(t, Player).indexOf(player));
}

// One line of the page's table, in its fixed columns.
QByteArray pageLine(const QByteArray &address, const QByteArray &name, const QByteArray &map)
{
    return address.leftJustified(15, ' ', true) + QByteArray("Sweden").leftJustified(18) +
           name.leftJustified(18) + map.leftJustified(6) + "   0/16\n";
}

} // namespace

class TestFindServers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void findAsksEveryServerOfAPageList();
    void abortKeepsWhatCame_data();
    void abortKeepsWhatCame();
    void resultsFollowWhatLands_data();
    void resultsFollowWhatLands();

private:
    // A page list of both game servers (Alpha listed twice), the silent
    // ports and an address that cannot be asked: seven records, six
    // servers.
    void loadPageList();
    FindWindow *findWindow() { return f->window->findWindow(); }
    QLineEdit *searchBox() { return findWindow()->findChild<QLineEdit *>(u"findTextBox"_s); }
    QProgressBar *progress() { return findWindow()->findChild<QProgressBar *>(u"findProgress"_s); }
    QPushButton *abortButton()
    {
        return findWindow()->findChild<QPushButton *>(u"findAbortButton"_s);
    }
    QString askingText() { return findWindow()->findChild<QLabel *>(u"findAskingLabel"_s)->text(); }

    GameRig m_rig{170};
    Endpoint m_master, m_alpha, m_beta;
    QList<Endpoint> m_silent;
    std::vector<std::unique_ptr<RigClient>> m_clients;
    std::unique_ptr<ListServer> m_listd;
    std::optional<WindowFixture> f;
};

void TestFindServers::initTestCase()
{
    const auto master = m_rig.startMaster({u"170"_s});
    QVERIFY2(master, qPrintable(m_rig.error()));
    m_master = *master;
    const auto alpha = m_rig.startQuakeWorld(u"Alpha Arena"_s, m_master, 0,
                                             {u"+serverinfo"_s, u"mode"_s, u"2on2"_s});
    QVERIFY2(alpha, qPrintable(m_rig.error()));
    const auto beta = m_rig.startQuakeWorld(u"Beta Base"_s, m_master);
    QVERIFY2(beta, qPrintable(m_rig.error()));
    QVERIFY(m_rig.waitForRegistration(*alpha));
    QVERIFY(m_rig.waitForRegistration(*beta));
    m_alpha = *alpha;
    m_beta = *beta;
    const auto mute = m_rig.startStatus({u"170"_s, u"--mute"_s, u"3"_s});
    QVERIFY2(mute, qPrintable(m_rig.error()));
    m_silent = mute->mute;
    // Camilla first, so Milton is not the first result for "mil".
    for (const QByteArray &name : {QByteArray("camilla"), kBrownMilton}) {
        auto client = RigClient::joinQuakeWorld(m_alpha, name);
        QVERIFY(client);
        m_clients.push_back(std::move(client));
    }
    m_listd = std::make_unique<ListServer>();
}

void TestFindServers::init()
{
    f.emplace();
    // Waits run for real, a little faster: the servers answer in real time.
    f->test.pump.realTimeDivisor = 4;
    f->control<QTimer>(u"minuteTimer"_s)->stop();
}

void TestFindServers::cleanup()
{
    f.reset();
}

void TestFindServers::loadPageList()
{
    QByteArray list = m_alpha.text() + ",Sweden,Page Alpha,e1m1,0,16\r\n" + m_beta.text() +
                      ",Sweden,Page Beta,e1m2,0,16\r\n";
    for (int i = 0; i < m_silent.size(); ++i)
        list += m_silent[i].text() + ",Sweden,Silent " + QByteArray::number(i) + ",dm2,0,8\r\n";
    list += "127.0.0.300,Sweden,Broken Address,dm3,0,8\r\n";
    list += m_alpha.text() + ",Sweden,Page Alpha Again,e1m1,0,16\r\n";
    f->dir.write(u"slist.txt"_s, list);
    f->window->updater().loadServerList();
    QCOMPARE(f->serverCount(), 7);
}

void TestFindServers::findAsksEveryServerOfAPageList()
{
    loadPageList();
    f->window->showFind();
    QVERIFY(findWindow()->isAsking());
    QSignalSpy moves(progress(), &QProgressBar::valueChanged);
    QVERIFY(progress()->isVisible());
    QVERIFY(abortButton()->isVisible());
    QCOMPARE(progress()->maximum(), 6);
    QCOMPARE(askingText(), u"Asking 6 servers for their players\u2026"_s);

    // The window stays live: typed while the servers answer, the search
    // finds Milton once his server has, under both its records.
    QTest::keyClicks(searchBox(), u"MILTON"_s);
    QTRY_COMPARE(findWindow()->results()->rowCount(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow()->isAsking(), 15000);

    QList<int> values;
    for (const QList<QVariant> &move : std::as_const(moves))
        values << move.at(0).toInt();
    QVERIFY2(values.size() >= 2 && std::is_sorted(values.begin(), values.end()) &&
                 values.last() == 6,
             qPrintable(QString::number(values.size())));
    QVERIFY(!progress()->isVisible());
    QVERIFY(!abortButton()->isVisible());
    QCOMPARE(askingText(), u"2 of 6 servers answered"_s);

    // What the server said, not what the page said.
    const QTableWidget *results = findWindow()->results();
    QCOMPARE(cell(results, 0, Player), u"Milton"_s);
    QCOMPARE(cell(results, 0, Server), u"Page Alpha"_s);
    QCOMPARE(cell(results, 0, Address), QString::fromLatin1(m_alpha.text()));
    QCOMPARE(cell(results, 0, Map), u"test"_s);
    QCOMPARE(cell(results, 0, Mode), u"2on2"_s);
    QCOMPARE(cell(results, 0, Match), u"Standby"_s);
    QCOMPARE(cell(results, 0, Players), u"2/8"_s);
    QVERIFY2(QRegularExpression(u"^\\d+ms$"_s).match(cell(results, 0, Ping)).hasMatch(),
             qPrintable(cell(results, 0, Ping)));

    // Servers that did not answer, or could not be asked, say so.
    searchBox()->setText(u"silent"_s);
    QCOMPARE(column(results, Ping), QStringList(3, u"no answer"_s));
    searchBox()->setText(u"broken"_s);
    QCOMPARE(column(results, Ping), QStringList{u"no answer"_s});

    // The status is kept for the rest of the window: the players tooltip,
    // Details, the filters.
    QVERIFY(f->window->updater().serverDetails().contains(m_alpha));
    QVERIFY(!f->window->updater().serverDetails().contains(m_silent.at(0)));
}

void TestFindServers::abortKeepsWhatCame_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("afterAnswers");
    QTest::addColumn<QString>("asking");

    QTest::newRow("ABORT at once") << u"ABORT"_s << false << u"Stopped: 0 of 6 servers answered"_s;
    QTest::newRow("ABORT after the game servers answered")
        << u"ABORT"_s << true << u"Stopped: 2 of 6 servers answered"_s;
    QTest::newRow("Escape after the answers")
        << u"Escape"_s << true << u"Stopped: 2 of 6 servers answered"_s;
    QTest::newRow("closing the window after the answers")
        << u"close"_s << true << u"Stopped: 2 of 6 servers answered"_s;
}

void TestFindServers::abortKeepsWhatCame()
{
    QFETCH(QString, how);
    QFETCH(bool, afterAnswers);
    QFETCH(QString, asking);
    // The Find window first opens over no list, to give it a pace whose
    // silent servers would wait a minute for each try.
    f->window->showFind();
    QVERIFY(!findWindow()->isAsking());
    findWindow()->setStatusPacing({3, 60000, 100});
    findWindow()->close();
    loadPageList();

    f->window->showFind();
    QVERIFY(findWindow()->isAsking());
    // The address that cannot be asked counts at once; then both game
    // servers (one Alpha for two records). At once, no query has gone out yet.
    if (afterAnswers)
        QTRY_COMPARE(progress()->value(), 3);
    if (how == u"ABORT") {
        abortButton()->click();
    } else if (how == u"Escape") {
        QVERIFY(QTest::qWaitForWindowActive(findWindow()));
        QTest::keyClick(searchBox(), Qt::Key_Escape);
    } else {
        findWindow()->close();
    }

    QVERIFY(!findWindow()->isAsking());
    QVERIFY(!progress()->isVisible());
    QVERIFY(!abortButton()->isVisible());
    QCOMPARE(askingText(), asking);
    // What came is kept; the silent servers, never given up on, are not
    // called silent.
    QCOMPARE(f->window->updater().serverDetails().contains(m_alpha), afterAnswers);
    QCOMPARE(f->window->updater().serverDetails().contains(m_beta), afterAnswers);
    if (how == u"close")
        return;
    searchBox()->setText(u"milton"_s);
    QCOMPARE(findWindow()->results()->rowCount(), afterAnswers ? 2 : 0);
    searchBox()->setText(u"silent"_s);
    QCOMPARE(column(findWindow()->results(), Ping), QStringList(3, QString()));
}

void TestFindServers::resultsFollowWhatLands_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QByteArray>("joiner"); // joins Beta between the search and what lands

    QTest::newRow("a live update") << u"live update"_s << QByteArray("milo live");
    QTest::newRow("Ping All at once on a live list") << u"Ping All"_s << QByteArray("milo ping");
    QTest::newRow("an update from the page") << u"page update"_s << QByteArray("milo page");
}

void TestFindServers::resultsFollowWhatLands()
{
    QFETCH(QString, what);
    QFETCH(QByteArray, joiner);
    const bool page = what == u"page update";
    if (page) {
        m_listd->servePage("Quake servers\n\nAddress        Location\n----------\n" +
                           pageLine(m_beta.text(), "Page Beta", "e1m2") +
                           pageLine(m_alpha.text(), "Page Alpha", "e1m1"));
        setListHost(*f, m_listd->port());
    } else {
        f->checkBox(u"useMastersCheck"_s)->setChecked(true);
        QLineEdit *masters = f->textBox(u"mastersEdit"_s);
        masters->selectAll();
        QTest::keyClicks(masters, QString::fromLatin1(m_master.text()));
        f->checkBox(u"pingAllAtOnceCheck"_s)->setChecked(true);
        f->checkBox(u"sortAfterPingAllCheck"_s)->setChecked(false);
    }
    f->button(u"updateButton"_s)->click();
    QCOMPARE(f->serverCount(), 2);
    f->button(u"findButton"_s)->click();
    QCOMPARE(findWindow()->isAsking(), page);
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow()->isAsking(), 15000);

    QTest::keyClicks(searchBox(), u"mil"_s);
    QTableWidget *results = findWindow()->results();
    const int milton = rowOf(results, u"Milton"_s);
    QVERIFY(milton > 0);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->item(milton, Player)).center());
    QCOMPARE(results->currentRow(), milton);

    auto client = RigClient::joinQuakeWorld(m_beta, joiner);
    QVERIFY(client);
    QVERIFY(rowOf(results, QString::fromLatin1(joiner)) < 0);

    if (what == u"Ping All")
        f->button(u"pingAllButton"_s)->click();
    else
        f->button(u"updateButton"_s)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow()->isAsking(), 15000);

    QTRY_VERIFY(rowOf(results, QString::fromLatin1(joiner)) >= 0);
    QCOMPARE(searchBox()->text(), u"mil"_s);
    QCOMPARE(cell(results, results->currentRow(), Player), u"Milton"_s);
    QCOMPARE(cell(results, results->currentRow(), Address), QString::fromLatin1(m_alpha.text()));
}

QTEST_MAIN(TestFindServers)
#include "test_findservers.moc"
