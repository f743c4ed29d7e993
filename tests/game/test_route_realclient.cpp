// A real ezQuake told by Dravimor to connect by the fastest route: it
// goes to the first stand-in proxy with the rest of the route in its
// userinfo's prx ("far proxy@server"), as qwfwd expects; a plain Connect
// afterwards clears the route, and the client reaches the real mvdsv
// directly (through the relay that makes it distant, see RouteRig).
// Dravimor runs in the test, reaching the client through its real pipe.
#include "ezquakeclient.h"
#include "join/gamelink.h"
#include "routerig.h"
#include "routes/routeplanner.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "update/listupdater.h"
#include "windowfixture.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kLimit = 180;
} // namespace

class TestRouteRealClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bestRouteReachesTheFirstProxy();
    void directJoinClearsTheRoute();

private:
    void chooseOnRelayRow(const QString &action);

    RouteRig m_routeRig{kLimit};
    std::unique_ptr<EzQuakeClient> m_client;
    TestPlatform m_test;
    TempAppDir m_dir;
    std::unique_ptr<MainWindow> m_window;
};

void TestRouteRealClient::initTestCase()
{
    if (!EzQuakeClient::isInstalled() || !QFile::exists(GameRig::mvdsvProgram()))
        QSKIP("ezQuake and mvdsv are needed");
    QVERIFY2(m_routeRig.start(), qPrintable(m_routeRig.error()));
    m_client = std::make_unique<EzQuakeClient>(kLimit);
    QVERIFY2(m_client->start(), qPrintable(m_client->error()));

    // The window reaches the game through the real pipe alone.
    m_window = std::make_unique<MainWindow>(m_test.realPipePlatform(), m_dir.path());
    AppSettings::Values values = m_window->settings().values();
    values.useMasters = true;
    values.masters = QString::fromLatin1(m_routeRig.master.text());
    m_window->settings().setValues(values);
    QSignalSpy planned(&m_window->routes(), &RoutePlanner::routesChanged);
    m_window->updateList();
    QCOMPARE(m_window->table().count(), 3);
    QVERIFY(planned.wait(10000));
}

void TestRouteRealClient::cleanupTestCase()
{
    m_window.reset();
    m_client.reset();
}

void TestRouteRealClient::chooseOnRelayRow(const QString &action)
{
    int row = 0;
    while (row < m_window->table().count() &&
           m_window->table().at(row)->address != m_routeRig.relay.text())
        ++row;
    ServersPage &servers = m_window->servers();
    servers.showRowMenu(row, QPoint(40, 40));
    QVERIFY(servers.rowMenu());
    servers.rowMenu()->findChild<QAction *>(action)->trigger();
}

void TestRouteRealClient::bestRouteReachesTheFirstProxy()
{
    chooseOnRelayRow(u"connectByRouteAction"_s);
    const std::optional<QByteArray> prx =
        m_routeRig.standIns().nextConnect(m_routeRig.nearProxy, 30000);
    QVERIFY2(prx, qPrintable(m_client->consoleTail()));
    QCOMPARE(*prx, m_routeRig.farProxy.text() + '@' + m_routeRig.relay.text());
}

void TestRouteRealClient::directJoinClearsTheRoute()
{
    chooseOnRelayRow(u"connectAction"_s);
    // Were the route still set, the client would go to the proxy again.
    QTRY_VERIFY2_WITH_TIMEOUT(whoIsOn(m_routeRig.server).players == 1,
                              qPrintable(m_client->consoleTail()), 30000);
}

QTEST_MAIN(TestRouteRealClient)
#include "test_route_realclient.moc"
