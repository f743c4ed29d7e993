// Where a server is and the fastest way there, as a user sees it in the
// window: a list from a master double that lists a real mvdsv (which says
// its countrycode itself) behind a relay that makes it far from us, and
// two stand-in proxies (see RouteRig). A small location database maps the
// loopback addresses to Germany.
#include "details/serverdetailswindow.h"
#include "fifo.h"
#include "locationdb.h"
#include "routerig.h"
#include "routes/routeplanner.h"
#include "settings/proxieswindow.h"
#include "ui/findwindow.h"
#include "windowfixture.h"

#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kLimit = 150;

QString text(const Endpoint &e)
{
    return QString::fromLatin1(e.text());
}

// The match may lie anywhere in the text, so patterns meant for the whole text carry their own ^
// and $.
bool matchesPattern(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}
} // namespace

// The servers start once and serve all the tests, while the window and its command pipe are made
// anew for each. By the time a test runs, init has filled the list with three rows and the routes
// are planned, so a test can go straight to what the window shows or to what a join writes into
// the pipe.
class TestRoutesWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void proxyRowsSayWhatTheyAre();
    void detailsShowCountryFlagAndRoute();
    void findShowsCountryAndRouteTime();
    void playersToolTipTellsTheFasterRoute();
    void connectByBestRoute();
    void connectThroughTheFastestRouteSetting();
    void ignoredProxiesAreNeverUsed();

private:
    // A list from the master; true once the routes are planned.
    bool updateFromMaster();
    int rowOf(const Endpoint &server) const;
    QString pipeLines() const { return QString::fromLatin1(m_pipe->readAll()); }
    QMenu *rowMenu(int row);

    RouteRig m_routeRig{kLimit};
    Endpoint m_master, m_relay, m_near, m_far;
    QTemporaryDir m_dir;
    std::optional<WindowFixture> f;
    std::unique_ptr<FifoReader> m_pipe;
};

void TestRoutesWindow::initTestCase()
{
    // Sweden has a name here but no address range, so looking up a loopback address can only give
    // Germany. Where a test expects Sweden, the country must come from the server itself.
    QVERIFY(writeLocationDatabase(m_dir.filePath(u"places.db"_s), {{"127.0.0.0/24", "DE"}},
                                  {{"DE", "EU", "Germany"}, {"SE", "EU", "Sweden"}}));
    QVERIFY2(m_routeRig.start(), qPrintable(m_routeRig.error()));
    m_master = m_routeRig.master;
    m_relay = m_routeRig.relay;
    m_near = m_routeRig.nearProxy;
    m_far = m_routeRig.farProxy;
}

void TestRoutesWindow::init()
{
    f.emplace();
    // No console window titled "quake": the joins go through the pipe.
    f->test.game.windowExists = false;
    f->window->countries().setDatabasePaths({m_dir.filePath(u"places.db"_s)});
    // The pipe has to exist before any test joins a server. The lambda runs at once and must
    // return the path, so it stops with qFatal: QVERIFY returns without a value and would not
    // compile here.
    m_pipe = std::make_unique<FifoReader>([this] {
        const QString path = f->test.pipeFolder.path() + u"/ezquake_fifo_(null)"_s;
        if (!makeFifo(path))
            qFatal("cannot make the command pipe");
        return path;
    }());
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    QVERIFY(updateFromMaster());
}

void TestRoutesWindow::cleanup()
{
    // The reader goes first, because its pipe lies in a folder that belongs to f.
    m_pipe.reset();
    f.reset();
}

bool TestRoutesWindow::updateFromMaster()
{
    // The wait below counts only signals that come after it has begun, so the plan must arrive
    // once the click has returned. isAsking must then be false as well, or the routes could still
    // change during the test.
    QSignalSpy planned(&f->window->routes(), &RoutePlanner::routesChanged);
    f->checkBox(u"useMastersCheck"_s)->setChecked(true);
    f->textBox(u"mastersEdit"_s)->setText(text(m_master));
    f->button(u"updateButton"_s)->click();
    // The relay and the two proxies make three. Any other count fails at once, without the wait of
    // up to 10 seconds.
    if (f->serverCount() != 3)
        return false;
    // The proxies are asked once the list is in.
    return planned.wait(10000) && !f->window->routes().isAsking();
}

// Tests find rows by address, so they do not depend on the order in which the update lists the
// servers. An address not in the list gives -1.
int TestRoutesWindow::rowOf(const Endpoint &server) const
{
    for (int i = 0; i < f->serverCount(); ++i)
        if (f->record(i).address == server.text())
            return i;
    return -1;
}

QMenu *TestRoutesWindow::rowMenu(int row)
{
    // The menu is opened for the row before it is fetched, so the actions a test triggers apply to
    // that row.
    f->window->servers().showRowMenu(row, f->window->mapToGlobal(QPoint(40, 40)));
    return f->window->servers().rowMenu();
}

void TestRoutesWindow::proxyRowsSayWhatTheyAre()
{
    QCOMPARE(f->label(u"listFrame/mapBox"_s, rowOf(m_near))->text(), u"qwfwd proxy"_s);
    QCOMPARE(f->label(u"listFrame/mapBox"_s, rowOf(m_far))->text(), u"qwfwd proxy"_s);
    // The relay passes on the real server's answers, so its row shows a map and not the proxy
    // text.
    QCOMPARE(f->label(u"listFrame/mapBox"_s, rowOf(m_relay))->text(), u"test"_s);
}

// Direct the server is 100 ms away; through the near proxy and then the
// far one, about 10. Its country is the one it says; a proxy's, where its
// address is.
void TestRoutesWindow::detailsShowCountryFlagAndRoute()
{
    f->window->showServerDetails(text(m_relay));
    ServerDetailsWindow *details = f->window->serverDetailsWindow();
    QVERIFY(details);
    const auto label = [details](const char *name) {
        return details->findChild<QLabel *>(QLatin1StringView(name));
    };
    QCOMPARE(label("countryLabel")->text(), u"Sweden"_s);
    QVERIFY(!label("flagLabel")->pixmap().isNull());
    const QString route = label("routeLabel")->text();
    // Measured times vary, so only their form is checked, as in "via Near proxy → Far proxy, ~10
    // ms (direct 100 ms)". The order of the proxies is fixed.
    QVERIFY2(matchesPattern(u"^via Near proxy \u2192 Far proxy, ~\\d+ ms \\(direct \\d+ ms\\)$"_s,
                            route),
             qPrintable(route));
    // Read aloud with the value it shows.
    const QString spoken = label("routeLabel")->accessibleName();
    QVERIFY2(spoken.startsWith(u"Fastest route to"_s) && spoken.endsWith(u": "_s + route),
             qPrintable(spoken));
    QVERIFY2(label("countryLabel")->accessibleName().endsWith(u": Sweden"_s),
             qPrintable(label("countryLabel")->accessibleName()));

    f->window->showServerDetails(text(m_near));
    QCOMPARE(label("countryLabel")->text(), u"Germany"_s);
}

void TestRoutesWindow::findShowsCountryAndRouteTime()
{
    f->window->showFind();
    FindWindow *find = f->window->findWindow();
    QVERIFY(find);
    find->findChild<QLineEdit *>(u"findTextBox"_s)->setText(u"distant"_s);
    QTableWidget *results = find->results();
    // The text must match just one of the three servers, because the checks below read row 0.
    QCOMPARE(results->rowCount(), 1);
    QCOMPARE(results->horizontalHeaderItem(3)->text(), u"Country"_s);
    QCOMPARE(results->item(0, 3)->text(), u"Sweden"_s);
    QVERIFY(!results->item(0, 3)->icon().isNull());
    // The last part is there only when a route is faster, for example "100ms (~10 ms by route)".
    const QString ping = results->item(0, 8)->text();
    QVERIFY2(matchesPattern(u"^\\d+ms \\(~\\d+ ms by route\\)$"_s, ping), qPrintable(ping));
}

void TestRoutesWindow::playersToolTipTellsTheFasterRoute()
{
    QLabel *players = f->label(u"listFrame/playersBox"_s, rowOf(m_relay));
    const QPoint at = players->rect().center();
    // The event goes straight to the label, so the test needs no real mouse pointer over it.
    QHelpEvent hover(QEvent::ToolTip, at, players->mapToGlobal(at));
    QCoreApplication::sendEvent(players, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(u"\nFaster by route: via Near proxy \u2192 Far proxy, ~"_s),
             qPrintable(QToolTip::text()));
}

void TestRoutesWindow::connectByBestRoute()
{
    QMenu *menu = rowMenu(rowOf(m_relay));
    QVERIFY(menu);
    menu->findChild<QAction *>(u"connectByRouteAction"_s)->trigger();
    // The chain is written in the order of travel, near proxy first, joined by "@"; connect still
    // names the server itself. Reading empties the pipe, so the next check sees only the second
    // join.
    QCOMPARE(pipeLines(),
             u"password \"\"\nspectator \"\"\ncl_proxyaddr \"%1@%2\"\nconnect %3\n"_s.arg(
                 text(m_near), text(m_far), text(m_relay)));
    QVERIFY2(f->window->statusText().startsWith(u"Connecting by route: via Near proxy"_s),
             qPrintable(f->window->statusText()));
    // Connect goes directly unless told otherwise, and says so.
    f->button(u"listFrame/connectButton"_s, rowOf(m_relay))->click();
    // The empty cl_proxyaddr is sent on purpose: without it the game would keep the chain set by
    // the join before and go through the proxies again.
    QCOMPARE(pipeLines(), u"password \"\"\nspectator \"\"\ncl_proxyaddr \"\"\nconnect %1\n"_s.arg(
                              text(m_relay)));
}

void TestRoutesWindow::connectThroughTheFastestRouteSetting()
{
    QCheckBox *fastest = f->checkBox(u"fastestRouteCheck"_s);
    QVERIFY(!fastest->isChecked());
    fastest->setChecked(true);
    // The same button that connects directly by default now has to send the chain of proxies.
    f->button(u"listFrame/connectButton"_s, rowOf(m_relay))->click();
    QCOMPARE(pipeLines(),
             u"password \"\"\nspectator \"\"\ncl_proxyaddr \"%1@%2\"\nconnect %3\n"_s.arg(
                 text(m_near), text(m_far), text(m_relay)));
    // The options are written when the window closes, so the stored value can be read only after
    // this.
    f->window->close();
    QCOMPARE(f->test.settings.read(u"Routes"_s, u"fastest"_s, {}), u"1"_s);
}

// Switched off in the Settings tab's Proxies window: the far proxy alone
// leaves the route through the near one; both leave none.
void TestRoutesWindow::ignoredProxiesAreNeverUsed()
{
    // The details stay open throughout and are not asked for again, so the route label has to
    // follow each change of the ignored proxies by itself.
    f->window->showServerDetails(text(m_relay));
    QLabel *route = f->window->serverDetailsWindow()->findChild<QLabel *>(u"routeLabel"_s);
    f->button(u"proxiesButton"_s)->click();
    auto *window = f->window->findChild<ProxiesWindow *>(u"proxiesWindow"_s);
    QVERIFY(window && window->isVisible());
    auto *box = window->findChild<QLineEdit *>(u"ignoredProxiesEdit"_s);
    box->setText(text(m_far) + u", proxy.example"_s);
    // Setting the text from code does not emit editingFinished, so the test emits it as leaving
    // the box would.
    emit box->editingFinished();
    // The entry that is no numeric address is left out of the setting and named in the problem
    // label, while the valid one beside it still takes effect.
    QCOMPARE(f->window->settings().values().ignoredProxies, QStringList{text(m_far)});
    QVERIFY(window->findChild<QLabel *>(u"ignoredProxiesProblem"_s)
                ->text()
                .contains(u"proxy.example"_s));
    QVERIFY2(matchesPattern(u"^via Near proxy, ~\\d+ ms \\(direct \\d+ ms\\)$"_s, route->text()),
             qPrintable(route->text()));

    // A space separates entries as well as a comma does. The second address has no port, yet it
    // must rule out the near proxy, the only one left, for the route to become direct.
    box->setText(text(m_far) + u" 127.0.0.2"_s);
    emit box->editingFinished();
    QVERIFY2(matchesPattern(u"^direct, \\d+ ms$"_s, route->text()), qPrintable(route->text()));
    rowMenu(rowOf(m_relay))->findChild<QAction *>(u"connectByRouteAction"_s)->trigger();
    // With no route left, the action still joins the server, directly and with the chain cleared,
    // and the status text says why.
    QCOMPARE(pipeLines(), u"password \"\"\nspectator \"\"\ncl_proxyaddr \"\"\nconnect %1\n"_s.arg(
                              text(m_relay)));
    QCOMPARE(f->window->statusText(),
             u"No route through proxies beats the direct ping: connecting directly"_s);
    f->window->close();
    // The list is stored in one form, with a comma and a space, although it was typed with a space
    // alone.
    QCOMPARE(f->test.settings.read(u"Routes"_s, u"ignore"_s, {}), text(m_far) + u", 127.0.0.2"_s);
}

QTEST_MAIN(TestRoutesWindow)
#include "test_routeswindow.moc"
