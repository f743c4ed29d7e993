// Watching a match on QTV with a real ezQuake: mvdsv streams to our
// stand-in QTV proxy, which the master double lists beside it, and the
// client, reached through its command pipe, asks the proxy for the right
// stream when told to Watch from the row menu, from the details window,
// from the proxy's own row, and by a qw://STREAM@HOST:PORT/qtvplay link
// given to Dravimor itself.
#include "details/serverdetailswindow.h"
#include "dravimorhome.h"
#include "ezquakeclient.h"
#include "liverig.h"
#include "ui/mainwindow.h"
#include "ui/serverspage.h"
#include "windowfixture.h"

#include <QFile>
#include <QMenu>
#include <QtTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kLimit = 240;
constexpr int kWatchMs = 30000;
} // namespace

class TestWatchRealClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void watchFromTheRowMenu();
    void watchFromTheDetailsWindow();
    void watchTheProxyFromItsRow();
    void watchByALink();

private:
    // What the client asked the proxy for next, as the stand-in prints it.
    QByteArray nextWatch() const;
    int rowOf(const QByteArray &address) const;
    void watchFromMenuOf(const QByteArray &address);

    std::unique_ptr<LiveRig> m_live;
    std::unique_ptr<EzQuakeClient> m_client;
    TestPlatform m_test;
    TempAppDir m_dir;
    std::unique_ptr<MainWindow> m_window;
    DravimorHome m_home;
};

void TestWatchRealClient::initTestCase()
{
    if (!EzQuakeClient::isInstalled() || !QFile::exists(GameRig::mvdsvProgram()))
        QSKIP("ezQuake and mvdsv are needed");
    m_live = std::make_unique<LiveRig>(kLimit);
    m_live->streamFirst(1);
    LiveRig::Plan plan;
    plan.quakeWorldNames = {u"Streamed Match"_s};
    QVERIFY2(m_live->start(plan), qPrintable(m_live->error()));
    QCOMPARE(m_home.error(), QString());
    m_client = std::make_unique<EzQuakeClient>(kLimit);
    QVERIFY2(m_client->start(), qPrintable(m_client->error()));

    // The window reaches the game through the real pipe alone.
    m_window = std::make_unique<MainWindow>(m_test.realPipePlatform(), m_dir.path());
    m_window->buildOtherPages();
    m_window->setWindowHeight(4965);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    AppSettings::Values values = m_window->settings().values();
    values.useMasters = true;
    values.masters = QString::fromLatin1(m_live->master.text());
    m_window->settings().setValues(values);
    m_window->updateList();
    QTRY_COMPARE_WITH_TIMEOUT(m_window->table().count(), 2, 15000);
}

void TestWatchRealClient::cleanupTestCase()
{
    m_window.reset();
    m_client.reset();
}

QByteArray TestWatchRealClient::nextWatch() const
{
    return m_live->rig().waitForQtvLine("watch ", kWatchMs).value_or(QByteArray());
}

int TestWatchRealClient::rowOf(const QByteArray &address) const
{
    for (int i = 0; i < m_window->table().count(); ++i) {
        if (m_window->table().at(i)->address == address)
            return i;
    }
    return -1;
}

void TestWatchRealClient::watchFromMenuOf(const QByteArray &address)
{
    const int record = rowOf(address);
    QVERIFY(record >= 0);
    // The client's window may hold the X server's focus: the Menu key goes
    // to the row's control itself.
    m_window->servers().focusRecord(record);
    QTest::keyClick(m_window->focusWidget(), Qt::Key_Menu);
    QMenu *menu = m_window->servers().rowMenu();
    QVERIFY(menu);
    QAction *watch = menu->findChild<QAction *>(u"watchAction"_s);
    QVERIFY(watch);
    watch->trigger();
    menu->close();
}

void TestWatchRealClient::watchFromTheRowMenu()
{
    watchFromMenuOf(m_live->quakeWorld.front().text());
    const QByteArray asked = nextWatch();
    QVERIFY2(asked.contains("|SOURCE: 3|"), asked.constData());
    QVERIFY2(asked.contains("USERINFO: "), asked.constData());
}

void TestWatchRealClient::watchFromTheDetailsWindow()
{
    m_window->showServerDetails(QString::fromLatin1(m_live->quakeWorld.front().text()));
    ServerDetailsWindow *details = m_window->serverDetailsWindow();
    QVERIFY(details);
    auto *watch = details->findChild<QPushButton *>(u"qtvWatchButton0"_s);
    QTRY_VERIFY_WITH_TIMEOUT(watch->isVisible(), 10000);
    watch->click();
    details->close();
    const QByteArray asked = nextWatch();
    QVERIFY2(asked.contains("|SOURCE: 3|"), asked.constData());
}

// A proxy's row watches the proxy's first stream: no SOURCE is asked.
void TestWatchRealClient::watchTheProxyFromItsRow()
{
    QCOMPARE(m_window->table().at(rowOf(m_live->qtv.text()))->location, QByteArray("QTV"));
    watchFromMenuOf(m_live->qtv.text());
    const QByteArray asked = nextWatch();
    QVERIFY2(asked.startsWith("watch QTV|") && !asked.contains("SOURCE"), asked.constData());
}

void TestWatchRealClient::watchByALink()
{
    const QString link = u"qw://3@"_s + QString::fromLatin1(m_live->qtv.text()) + u"/qtvplay"_s;
    const std::unique_ptr<QProcess> dravimor = m_home.start({link}, kLimit);
    QVERIFY(dravimor->waitForStarted());
    const QByteArray asked = nextWatch();
    DravimorHome::stop(*dravimor);
    QVERIFY2(asked.contains("|SOURCE: 3|"), qPrintable(m_client->consoleTail()));
}

QTEST_MAIN(TestWatchRealClient)
#include "test_watch_realclient.moc"
