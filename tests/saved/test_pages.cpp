// The Recent page (refill and Ping) and the User Servers page (Ping with
// record 0 on loan). The real probe runs; a scripted qping.bat answers
// each address from a table.
#include "widgets/controls.h"
#include "display/pingcolour.h"
#include "ui/quake.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Rgb)

namespace {
// Twenty servers 127.0.2.1 to 127.0.2.20; record 7 shares record 1's
// address.
QByteArray servers()
{
    QByteArray bytes;
    for (int i = 0; i < 20; ++i) {
        const QByteArray address = "127.0.2." + QByteArray::number(i == 7 ? 2 : i + 1);
        bytes += address + ",Loc,Server " + QByteArray::number(i) + ",map" + QByteArray::number(i) +
                 ',' + QByteArray::number(i) + ",16\r\n";
    }
    return bytes;
}

// Every start of the script by the pages' probes, with the scroll offset
// and the address of that moment; the script answers with the time set for the address,
// or with no reply line at all.
struct ScriptedPings
{
    struct Call
    {
        int offset;
        QByteArray address;
    };

    ScriptedPings(WindowFixture &f) : script(f.test, f.dir)
    {
        script.answer = [this, &f](int, const QStringList &args) -> std::optional<QByteArray> {
            const QByteArray address = args.value(1).toLatin1();
            calls.append({f.window->scrollOffset(), address});
            const QByteArray time = answers.value(address, "Error");
            return time == "Error" ? noReplyOutput() : replyOutput(time);
        };
        f.test.pump.onYield = [this] {
            script.onYield();
            if (whileWaiting)
                std::exchange(whileWaiting, nullptr)();
        };
    }

    FakeScript script;
    QHash<QByteArray, QByteArray> answers;
    QList<Call> calls; // one a start of the script

    std::function<void()> whileWaiting; // runs once, inside the probe's wait
};

QStringList recentList(const QStringList &first)
{
    QStringList list = first;
    while (list.size() < 5)
        list.append(u"-1"_s);
    return list;
}
} // namespace

class TestPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Recent page
    void refillShowsTheTableRecords();
    void refillBeforeTheFirstLoad();
    void serverGoneKeepsTheColour();
    void firstMatchShownLastMatchPinged();
    void recordBeyondTheScrollMaximum();
    void rowsWithoutServerDoNotPing();
    void serverGoneSinceTheRefill();

    // User Servers page
    void boxesReadQuestionMarkAtStart();
    void placeholderIsNotProbed();
    void recordZeroIsLentAndRestored();
    void resultColours_data();
    void resultColours();
    void resultWithoutListRows();
    void listLoadedDuringTheProbe();

private:
    void load(const QByteArray &list);
    int rowOf(const ScriptedPings::Call &call) const;
    WindowFixture *f = nullptr;
    ScriptedPings *pings = nullptr;
    Quake *m_window = nullptr;
    TempAppDir *m_dir = nullptr;
};

void TestPages::init()
{
    f = new WindowFixture;
    pings = new ScriptedPings(*f);
    m_window = f->window.get();
    m_dir = &f->dir;
}

void TestPages::cleanup()
{
    delete pings;
    delete f;
}

// The list row that showed the probed address at the start.
int TestPages::rowOf(const ScriptedPings::Call &call) const
{
    for (int row = 0; row < m_window->VisibleRows; ++row)
        if (m_window->table.at(call.offset + row)->address == call.address)
            return row;
    return -1;
}

void TestPages::load(const QByteArray &list)
{
    m_dir->write(u"slist.txt"_s, list);
    m_window->setWindowHeight(4650);
    m_window->LoadServerList();
    QCOMPARE(int(m_window->VisibleRows), 5);
}

void TestPages::refillShowsTheTableRecords()
{
    load(servers());
    m_window->table.at(3)->pingtext = "250ms";
    m_window->table.at(5)->users.clear();
    m_window->table.at(5)->maxusers.clear();
    m_window->RecentList = recentList({u"127.0.2.4"_s, u"-1"_s, u"127.0.2.6"_s, u"nowhere"_s});
    m_window->RefreshRecentTab();

    for (int i = 0; i < 5; ++i)
        QCOMPARE(m_window->recent[i].rservernum->text(), QString::number(i + 1));
    const RecentRow &r0 = m_window->recent[0];
    QCOMPARE(Controls::captionText(r0.rconnect), u"Server 3"_s);
    QCOMPARE(r0.raddress->text(), u"127.0.2.4"_s);
    QCOMPARE(r0.rmap->text(), u"map3"_s);
    QCOMPARE(r0.rplayers->text(), u"3/16"_s);
    QCOMPARE(r0.rpingtime->text(), u"250ms"_s);
    QCOMPARE(Controls::textColour(r0.rpingtime), Colours::DarkYellow);
    QCOMPARE(m_window->recent[2].rplayers->text(), u"/"_s);
    QCOMPARE(m_window->recent[2].rpingtime->text(), u"???"_s);
    for (int i : {1, 3, 4}) {
        const RecentRow &r = m_window->recent[i];
        QCOMPARE(Controls::captionText(r.rconnect), u"Server not Found"_s);
        for (QLabel *box : {r.raddress, r.rmap, r.rplayers, r.rpingtime})
            QCOMPARE(box->text(), u"--"_s);
    }
}

void TestPages::refillBeforeTheFirstLoad()
{
    // Only an empty entry matches the empty start-up records.
    m_window->RecentList = recentList({u"127.0.2.4"_s, QString()});
    m_window->RefreshRecentTab();
    QCOMPARE(Controls::captionText(m_window->recent[0].rconnect), u"Server not Found"_s);
    QCOMPARE(Controls::captionText(m_window->recent[1].rconnect), QString());
    QCOMPARE(m_window->recent[1].rplayers->text(), u"/"_s);
    QCOMPARE(m_window->recent[1].rpingtime->text(), u"???"_s);
}

void TestPages::serverGoneKeepsTheColour()
{
    load(servers());
    m_window->table.at(3)->pingtext = "350ms";
    m_window->RecentList = recentList({u"127.0.2.4"_s});
    m_window->RefreshRecentTab();
    QCOMPARE(Controls::textColour(m_window->recent[0].rpingtime), Colours::DarkRed);

    load("127.0.3.1,Loc,Other,dm1,0,8\r\n127.0.3.2,Loc,Other,dm1,0,8\r\n127.0.3.3,Loc,O,dm1,0,8\r\n"
         "127.0.3.4,Loc,O,dm1,0,8\r\n127.0.3.5,Loc,O,dm1,0,8\r\n");
    m_window->RefreshRecentTab();
    QCOMPARE(Controls::captionText(m_window->recent[0].rconnect), u"Server not Found"_s);
    QCOMPARE(m_window->recent[0].rpingtime->text(), u"--"_s);
    QCOMPARE(Controls::textColour(m_window->recent[0].rpingtime), Colours::DarkRed);
}

void TestPages::firstMatchShownLastMatchPinged()
{
    load(servers());
    m_window->table.at(1)->pingtext = "40ms";
    m_window->setScrollOffset(2);
    pings->answers.insert("127.0.2.2", "90ms");
    m_window->RecentList = recentList({u"-1"_s, u"127.0.2.2"_s});
    m_window->RefreshRecentTab();
    m_window->recent[1].rping->click();

    const QList<ScriptedPings::Call> &calls = pings->calls;
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].offset, 7);
    QCOMPARE(rowOf(calls[0]), 0);
    QCOMPARE(m_window->table.at(7)->pingtext, QByteArray("90ms"));
    QCOMPARE(m_window->table.at(1)->pingtext, QByteArray("40ms"));
    QCOMPARE(m_window->recent[1].rpingtime->text(), u"40ms"_s);
    QCOMPARE(m_window->scrollOffset(), 2);
    QCOMPARE(m_window->rows[0].address->text(), u"127.0.2.3"_s);
}

void TestPages::recordBeyondTheScrollMaximum()
{
    load(servers());
    QCOMPARE(m_window->scroller->maximum(), 15);
    m_window->setScrollOffset(3);
    pings->answers.insert("127.0.2.19", "120ms");
    m_window->RecentList = recentList({u"127.0.2.19"_s});
    m_window->RefreshRecentTab();
    m_window->rping_Click(0);

    const QList<ScriptedPings::Call> &calls = pings->calls;
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].offset, 15);
    QCOMPARE(rowOf(calls[0]), 3);
    QCOMPARE(calls[0].address, QByteArray("127.0.2.19"));
    QCOMPARE(m_window->scrollOffset(), 3);
    QCOMPARE(m_window->rows[0].address->text(), u"127.0.2.4"_s);
    QCOMPARE(m_window->recent[0].rpingtime->text(), u"120ms"_s);
    QCOMPARE(Controls::textColour(m_window->recent[0].rpingtime), Colours::DarkGreen);
}

void TestPages::rowsWithoutServerDoNotPing()
{
    load(servers());
    m_window->RecentList = recentList({u"-1"_s, u"127.0.9.9"_s});
    m_window->RefreshRecentTab();
    for (int i = 0; i < 5; ++i)
        m_window->rping_Click(i);
    QVERIFY(f->test.processes.started.isEmpty());
}

void TestPages::serverGoneSinceTheRefill()
{
    load(servers());
    m_window->RecentList = recentList({u"127.0.2.4"_s});
    m_window->RefreshRecentTab();
    m_window->table.at(3)->address = "127.0.4.4";
    m_window->rping_Click(0);
    QVERIFY(f->test.processes.started.isEmpty());
    QCOMPARE(Controls::captionText(m_window->recent[0].rconnect), u"Server not Found"_s);
}

void TestPages::boxesReadQuestionMarkAtStart()
{
    for (const UserEntry &e : m_window->user)
        QCOMPARE(e.upingtime->text(), u"?"_s);
}

void TestPages::placeholderIsNotProbed()
{
    load(servers());
    Controls::setTextColour(m_window->user[1].upingtime, Colours::Purple);
    m_window->user[1].uping->click();
    QVERIFY(f->test.processes.started.isEmpty());
    QCOMPARE(m_window->user[1].upingtime->text(), u"?"_s);
    QCOMPARE(Controls::textColour(m_window->user[1].upingtime), Colours::Purple);
}

void TestPages::recordZeroIsLentAndRestored()
{
    load(servers());
    m_window->table.at(0)->pingtext = "55ms";
    m_window->setScrollOffset(4);
    m_window->RecentList = recentList({u"127.0.2.4"_s});
    m_window->user[2].uaddress->setText(u"127.0.0.9:26001"_s);
    pings->answers.insert("127.0.0.9:26001", "123ms");
    m_window->user[2].uping->click();

    const QList<ScriptedPings::Call> &calls = pings->calls;
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].offset, 0);
    QCOMPARE(calls[0].address, QByteArray("127.0.0.9:26001"));
    QCOMPARE(m_window->user[2].upingtime->text(), u"123ms"_s);
    QCOMPARE(Controls::textColour(m_window->user[2].upingtime), Colours::DarkGreen);
    QCOMPARE(m_window->table.at(0)->address, QByteArray("127.0.2.1"));
    QCOMPARE(m_window->table.at(0)->pingtext, QByteArray("55ms"));
    QCOMPARE(m_window->scrollOffset(), 4);
    QCOMPARE(m_window->rows[0].address->text(), u"127.0.2.5"_s);
    QCOMPARE(m_window->RecentList, recentList({u"127.0.2.4"_s}));
}

void TestPages::resultColours_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Rgb>("colour");
    QTest::newRow("199") << QByteArray("199ms") << Colours::DarkGreen;
    QTest::newRow("200") << QByteArray("200ms") << Colours::DarkYellow;
    QTest::newRow("300") << QByteArray("300ms") << Colours::DarkYellow;
    QTest::newRow("301") << QByteArray("301ms") << Colours::DarkRed;
    QTest::newRow("Error") << QByteArray("Error") << Colours::DarkRed;
}

void TestPages::resultColours()
{
    QFETCH(QByteArray, answer);
    QFETCH(Rgb, colour);
    load(servers());
    m_window->user[0].uaddress->setText(u"127.0.0.9"_s);
    pings->answers.insert("127.0.0.9", answer);
    m_window->uping_Click(0);
    QCOMPARE(m_window->user[0].upingtime->text(), QString::fromLatin1(answer));
    QCOMPARE(Controls::textColour(m_window->user[0].upingtime), colour);
}

void TestPages::resultWithoutListRows()
{
    // Before the first load no list row shows record 0; the box shows
    // what the probe stored all the same.
    m_window->user[3].uaddress->setText(u"127.0.0.9"_s);
    pings->answers.insert("127.0.0.9", "77ms");
    m_window->uping_Click(3);
    QCOMPARE(m_window->user[3].upingtime->text(), u"77ms"_s);
    QCOMPARE(m_window->table.at(0)->address, QByteArray());
    QCOMPARE(m_window->table.at(0)->pingtext, QByteArray());
}

void TestPages::listLoadedDuringTheProbe()
{
    load(servers());
    m_window->setScrollOffset(2);
    m_window->user[0].uaddress->setText(u"127.0.0.9"_s);
    pings->whileWaiting = [this] {
        m_dir->write(u"slist.txt"_s, "127.0.5.1,Loc,New,dm1,0,8\r\n127.0.5.2,Loc,N,dm1,0,8\r\n"
                                     "127.0.5.3,Loc,N,dm1,0,8\r\n127.0.5.4,Loc,N,dm1,0,8\r\n"
                                     "127.0.5.5,Loc,N,dm1,0,8\r\n127.0.5.6,Loc,N,dm1,0,8\r\n");
        m_window->LoadServerList();
    };
    m_window->uping_Click(0);
    // The new list's record 0 keeps its own texts.
    QCOMPARE(m_window->table.at(0)->address, QByteArray("127.0.5.1"));
    QCOMPARE(m_window->table.at(0)->name, QByteArray("New"));
    QCOMPARE(m_window->rows[0].address->text(), u"127.0.5.2"_s);
}

QTEST_MAIN(TestPages)
#include "test_pages.moc"
