// The status bar follows the mouse; help and about.
#include "testplatform.h"
#include "ui/quake.h"
#include "widgets/statusbar.h"
#include "widgets/tabcontrol.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

using Pick = std::function<QWidget *(Quake &)>;
Q_DECLARE_METATYPE(Pick)

namespace {
const QString kUnchanged = u"<unchanged>"_s;

QByteArray servers(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes += "127.0.2." + QByteArray::number(i + 1) + ",Place " + QByteArray::number(i)
                 + ",Server " + QByteArray::number(i) + ",e1m1,1,8\r\n";
    return bytes;
}

// A move over the control's free surface: its centre, or a given point.
void moveOver(QWidget *control, QPointF at = QPointF(-1, -1))
{
    const QPointF centre = at.x() >= 0 ? at : QRectF(control->rect()).center();
    QMouseEvent move(QEvent::MouseMove, centre, control->mapToGlobal(centre),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &move);
}
} // namespace

class TestHints : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hints_data();
    void hints();
    void designCaptionsBeforeTheFirstLoad();
    void fromAButtonToTheFreeSurface();
    void missingRecordLeavesTheText();
    void typingAnAddressExplainsIt();
    void rowsMadeLaterHaveHints();
    void tabsSetTheButtons();
    void recentIsRefilledEveryTimeItIsSelected();
    void helpOpensTheTextWithoutWaiting();
    void helpWithoutFileOrOpenerSaysSo();
    void logoShowsTheAboutBox();

private:
    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    Quake *m_window = nullptr;
};

void TestHints::init()
{
    m_test = new TestPlatform;
    m_dir = new TempAppDir;
    m_window = new Quake(m_test->platform(), m_dir->path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestHints::cleanup()
{
    delete m_window;
    delete m_dir;
    delete m_test;
}

void TestHints::hints_data()
{
    QTest::addColumn<Pick>("pick");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QPoint>("at");

    const auto row = [](int i, auto member) {
        return Pick([i, member](Quake &w) -> QWidget * { return w.rows[i].*member; });
    };
    QTest::newRow("window") << Pick([](Quake &w) -> QWidget * { return &w; }) << QString() << QPoint(-2, -2);
    QTest::newRow("frame") << Pick([](Quake &w) -> QWidget * { return w.Frame1; }) << QString() << QPoint(-1, -1);
    QTest::newRow("tab page") << Pick([](Quake &w) { return w.maintab->page(0); }) << QString() << QPoint(5, 30);
    QTest::newRow("tabs") << Pick([](Quake &w) -> QWidget * { return w.maintab->tabBar(); })
                          << QString() << QPoint(-1, -1);
    QTest::newRow("?") << Pick([](Quake &w) -> QWidget * { return w.Command1; }) << u"Help!"_s << QPoint(-1, -1);
    QTest::newRow("Quake!") << Pick([](Quake &w) -> QWidget * { return w.quakestart; })
                            << u"Start Quake session"_s << QPoint(-1, -1);
    QTest::newRow("Update") << Pick([](Quake &w) -> QWidget * { return w.serverget; })
                            << u"Download the latest server-list from Stomped"_s << QPoint(-1, -1);
    QTest::newRow("Ping All") << Pick([](Quake &w) -> QWidget * { return w.pingall; })
                              << u"Ping all servers (this can take a while)"_s << QPoint(-1, -1);
    QTest::newRow("Sort") << Pick([](Quake &w) -> QWidget * { return w.sort_button; })
                          << u"Sort servers"_s << QPoint(-1, -1);
    QTest::newRow("connect(2) at offset 40")
        << row(2, &ServerRow::connect) << u"Connect to Server 42 (Place 42)"_s << QPoint(-1, -1);
    QTest::newRow("ping(2)") << row(2, &ServerRow::ping) << u"Ping Server 42"_s << QPoint(-1, -1);
    QTest::newRow("address(2)") << row(2, &ServerRow::address) << u"Location: Place 42"_s << QPoint(-1, -1);
    QTest::newRow("empty location") << row(0, &ServerRow::address) << u"Location: "_s << QPoint(-1, -1);
    QTest::newRow("connect, empty location")
        << row(0, &ServerRow::connect) << u"Connect to Server 40 ()"_s << QPoint(-1, -1);
    QTest::newRow("map") << row(1, &ServerRow::map)
                         << u"Number of episode and map being run on server"_s << QPoint(-1, -1);
    QTest::newRow("players") << row(1, &ServerRow::players)
                             << u"Current and maximum number of users on server"_s << QPoint(-1, -1);
    QTest::newRow("pingtime") << row(1, &ServerRow::pingtime) << u"Ping time for this server"_s << QPoint(-1, -1);
    QTest::newRow("uconnect") << Pick([](Quake &w) -> QWidget * { return w.user[2].uconnect; })
                              << u"Connect to server"_s << QPoint(-1, -1);
    QTest::newRow("uname") << Pick([](Quake &w) -> QWidget * { return w.user[0].uname; })
                           << u"Server name"_s << QPoint(-1, -1);
    QTest::newRow("uping") << Pick([](Quake &w) -> QWidget * { return w.user[3].uping; })
                           << u"Ping server"_s << QPoint(-1, -1);
    QTest::newRow("rconnect") << Pick([](Quake &w) -> QWidget * { return w.recent[4].rconnect; })
                              << u"Connect to server"_s << QPoint(-1, -1);
    QTest::newRow("rping") << Pick([](Quake &w) -> QWidget * { return w.recent[1].rping; })
                           << u"ping server"_s << QPoint(-1, -1);
    QTest::newRow("quakecommand") << Pick([](Quake &w) -> QWidget * { return w.quakecommand; })
                                  << u"Quake directory (with trailing backslash)"_s << QPoint(-1, -1);
    QTest::newRow("startquest") << Pick([](Quake &w) -> QWidget * { return w.startquest; })
                                << u"Show confirmation every time Quake starts?"_s << QPoint(-1, -1);
    QTest::newRow("startupquest") << Pick([](Quake &w) -> QWidget * { return w.startupquest; })
                                  << u"Automatically start your Quake session at startup?"_s << QPoint(-1, -1);
    QTest::newRow("updatequest with 15")
        << Pick([](Quake &w) -> QWidget * { return w.updatequest; })
        << u"Get latest serverlist every 15 minutes"_s << QPoint(-1, -1);
    QTest::newRow("pingallafterupdate")
        << Pick([](Quake &w) -> QWidget * { return w.pingallafterupdate; })
        << u"Automatically ping all servers after update"_s << QPoint(-1, -1);
    QTest::newRow("sortquest") << Pick([](Quake &w) -> QWidget * { return w.sortquest; })
                               << u"Automatically sort servers after pinging them"_s << QPoint(-1, -1);
    QTest::newRow("ABORT") << Pick([](Quake &w) -> QWidget * { return w.abortbutton; })
                           << kUnchanged << QPoint(-1, -1);
    QTest::newRow("logo") << Pick([](Quake &w) -> QWidget * { return w.Image1; }) << kUnchanged << QPoint(-1, -1);
    QTest::newRow("2.0") << Pick([](Quake &w) -> QWidget * { return w.Label3; }) << kUnchanged << QPoint(-1, -1);
    QTest::newRow("row number") << row(1, &ServerRow::servernum) << kUnchanged << QPoint(-1, -1);
    QTest::newRow("bracket") << row(1, &ServerRow::Label5) << kUnchanged << QPoint(-1, -1);
    QTest::newRow("scroll bar") << Pick([](Quake &w) -> QWidget * { return w.scroller; })
                                << kUnchanged << QPoint(-1, -1);
    QTest::newRow("upingtime") << Pick([](Quake &w) -> QWidget * { return w.user[0].upingtime; })
                               << kUnchanged << QPoint(-1, -1);
    QTest::newRow("raddress") << Pick([](Quake &w) -> QWidget * { return w.recent[0].raddress; })
                              << kUnchanged << QPoint(-1, -1);
    QTest::newRow("updatetime") << Pick([](Quake &w) -> QWidget * { return w.updatetime; })
                                << kUnchanged << QPoint(-1, -1);
    QTest::newRow("sortbymap") << Pick([](Quake &w) -> QWidget * { return w.sortbymap; })
                               << kUnchanged << QPoint(-1, -1);
    QTest::newRow("Settings label") << Pick([](Quake &w) -> QWidget * { return w.Label1; })
                                    << kUnchanged << QPoint(-1, -1);
    QTest::newRow("status bar") << Pick([](Quake &w) -> QWidget * { return w.sbar; })
                                << kUnchanged << QPoint(-1, -1);
}

void TestHints::hints()
{
    QFETCH(Pick, pick);
    QFETCH(QString, hint);
    QFETCH(QPoint, at);
    m_dir->write(u"slist.txt"_s, servers(60));
    m_window->LoadServerList();
    m_window->table.at(40)->location.clear();
    m_window->setScrollOffset(40);
    m_window->updatetime->setText(u"15"_s);
    m_window->setStatusText(kUnchanged);

    QWidget *control = pick(*m_window);
    for (int tab = 0; tab < 4 && !control->isVisible(); ++tab)
        m_window->maintab->setCurrentIndex(tab);
    if (at == QPoint(-2, -2))
        at = QPoint(control->width() - 3, 3); // right of the button row
    moveOver(control, at);
    QCOMPARE(m_window->statusText(), hint);
}

void TestHints::designCaptionsBeforeTheFirstLoad()
{
    moveOver(m_window->rows[0].ping);
    QCOMPARE(m_window->statusText(), u"Ping Connect"_s);
    moveOver(m_window->rows[0].connect);
    QCOMPARE(m_window->statusText(), u"Connect to Connect ()"_s);
}

void TestHints::fromAButtonToTheFreeSurface()
{
    QTest::mouseMove(m_window->windowHandle(),
                     m_window->sort_button->mapTo(m_window, QPoint(5, 5)));
    QCOMPARE(m_window->statusText(), u"Sort servers"_s);
    QTest::mouseMove(m_window->windowHandle(), QPoint(m_window->width() - 3, 3));
    QCOMPARE(m_window->statusText(), QString());
}

void TestHints::missingRecordLeavesTheText()
{
    m_dir->write(u"slist.txt"_s, servers(8));
    m_window->LoadServerList();
    m_window->table.beginLoad(); // shorter than the rows laid out
    m_window->setStatusText(kUnchanged);
    moveOver(m_window->rows[3].connect);
    QCOMPARE(m_window->statusText(), kUnchanged);
    moveOver(m_window->rows[3].address);
    QCOMPARE(m_window->statusText(), kUnchanged);
}

void TestHints::typingAnAddressExplainsIt()
{
    m_window->maintab->setCurrentIndex(1);
    m_window->setStatusText(kUnchanged);
    QTest::keyClicks(m_window->user[1].uaddress, u"127.0.0.1"_s);
    QCOMPARE(m_window->statusText(), u"Server IP address to connect to"_s);
}

void TestHints::rowsMadeLaterHaveHints()
{
    m_dir->write(u"slist.txt"_s, servers(60));
    m_window->LoadServerList();
    m_window->setWindowHeight(9000);
    const ServerRow &last = m_window->rows.back();
    moveOver(last.pingtime);
    QCOMPARE(m_window->statusText(), u"Ping time for this server"_s);
}

void TestHints::tabsSetTheButtons()
{
    Quake &w = *m_window;
    w.maintab->setCurrentIndex(1);
    QVERIFY(!w.pingall->isEnabled());
    QVERIFY(!w.sort_button->isEnabled());
    w.maintab->setCurrentIndex(2);
    QVERIFY(w.pingall->isEnabled());
    QVERIFY(!w.sort_button->isEnabled());
    w.maintab->setCurrentIndex(1);
    w.maintab->setCurrentIndex(3);
    QVERIFY(w.pingall->isEnabled());
    QVERIFY(w.sort_button->isEnabled());
    w.maintab->setCurrentIndex(1);
    w.maintab->setCurrentIndex(0);
    QVERIFY(w.pingall->isEnabled());
    QVERIFY(w.sort_button->isEnabled());
}

void TestHints::recentIsRefilledEveryTimeItIsSelected()
{
    m_dir->write(u"slist.txt"_s, servers(5));
    m_window->LoadServerList();
    m_window->RecentList[0] = u"127.0.2.3"_s;
    m_window->maintab->setCurrentIndex(2);
    QCOMPARE(m_window->recent[0].rconnect->text(), u"Server 2"_s);

    m_window->table.at(2)->name = "Renamed";
    m_window->maintab->setCurrentIndex(3);
    QCOMPARE(m_window->recent[0].rconnect->text(), u"Server 2"_s);
    m_window->maintab->setCurrentIndex(2);
    QCOMPARE(m_window->recent[0].rconnect->text(), u"Renamed"_s);
}

void TestHints::helpOpensTheTextWithoutWaiting()
{
    m_dir->write(u"dravimor.txt"_s, "help");
    m_window->Command1->click();
    QCOMPARE(m_test->processes.started.size(), 1);
    const RecordingLauncher::Started &s = m_test->processes.started[0];
    QCOMPARE(s.program, u"xdg-open"_s);
    QCOMPARE(s.args, QStringList{m_dir->file(u"dravimor.txt"_s)});
    QVERIFY(m_test->dialogs.shown.isEmpty());
}

void TestHints::helpWithoutFileOrOpenerSaysSo()
{
    m_window->Command1_Click();
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QVERIFY(m_test->dialogs.shown[0].text.startsWith(u"The help file was not found"_s));
    QVERIFY(m_test->processes.started.isEmpty());

    m_dir->write(u"dravimor.txt"_s, "help");
    m_test->processes.result = false;
    m_window->Command1_Click();
    QCOMPARE(m_test->dialogs.shown.size(), 2);
    QVERIFY(m_test->dialogs.shown[1].text.startsWith(u"No program could be started"_s));
}

void TestHints::logoShowsTheAboutBox()
{
    QTest::mouseClick(m_window->Image1, Qt::LeftButton);
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    const RecordingDialogs::Shown &about = m_test->dialogs.shown[0];
    QCOMPARE(about.title, u"Dravimor"_s);
    QCOMPARE(about.icon, Dialogs::Icon::Information);
    QCOMPARE(about.text.count(u'\r'), 2);
    QVERIFY(!about.text.contains(u'\n'));
}

QTEST_MAIN(TestHints)
#include "test_hints.moc"
