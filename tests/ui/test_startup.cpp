// Start-up from the settings store and shut-down back into it.
#include "settings/settingsvalues.h"
#include "testplatform.h"
#include "ui/quake.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kProblem = u"There was a problem getting the server list."_s;

int countMessages(const RecordingDialogs &dialogs, const QString &start)
{
    int n = 0;
    for (const RecordingDialogs::Shown &s : dialogs.shown)
        n += s.text.startsWith(start) ? 1 : 0;
    return n;
}

class ShowCounter : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        return false;
    }
};
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyStoreGivesTheDefaults();
    void settingsRoundTrip();
    void placeIsClamped_data();
    void placeIsClamped();
    void oddValuesFallBackToDefaults();
    void shutDownWritesEveryKeyInOrder();
    void pifIsInstalledOnce();
    void pifThatCannotBeCopiedClaimsNothing();
    void corruptStoreStartsWithDefaultsAndIsKept();
    void hugeValuesComeBackWhole();

private:
    Quake *start();
    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    Quake *m_window = nullptr;
    QByteArray m_windir;
};

void TestStartup::init()
{
    m_windir = qgetenv("windir");
    qunsetenv("windir");
    m_test = new TestPlatform;
    m_dir = new TempAppDir;
    // Updates go to a port where nothing listens: every fetch fails fast.
    m_test->settings.write(u"Network"_s, u"listhost"_s, u"127.0.0.1:9"_s);
    m_test->settings.sync();
    m_test->settings.writes.clear();
}

void TestStartup::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_dir;
    delete m_test;
    if (!m_windir.isNull())
        qputenv("windir", m_windir);
}

Quake *TestStartup::start()
{
    delete m_window;
    m_window = new Quake(m_test->platform(), m_dir->path());
    m_window->Form_Load();
    return m_window;
}

void TestStartup::emptyStoreGivesTheDefaults()
{
    Quake &w = *start();
    QCOMPARE(w.windowTop(), 10.0f);
    QCOMPARE(w.windowLeft(), 10.0f);
    QCOMPARE(w.windowHeight(), 5280);
    QVERIFY(w.startquest->isChecked());
    QVERIFY(w.sortquest->isChecked());
    QVERIFY(w.sortbyspeed->isChecked());
    QVERIFY(!w.startupquest->isChecked());
    QVERIFY(!w.sortbymap->isChecked());
    QVERIFY(!w.updatequest->isChecked());
    QVERIFY(!w.pingallafterupdate->isChecked());
    QCOMPARE(w.quakecommand->text(), u"c:\\quake_sw\\"_s);
    QCOMPARE(w.updatetime->text(), u"10"_s);
    QCOMPARE(w.RecentList, QStringList(5, u"-1"_s));
    for (const UserEntry &e : w.user) {
        QCOMPARE(e.uname->text(), u"Server Name"_s);
        QCOMPARE(e.uaddress->text(), u"IP Address"_s);
    }
    QVERIFY(w.isVisible());
    QVERIFY(w.updatesEnabled());
    QCOMPARE(countMessages(m_test->dialogs, kProblem), 1);
    QCOMPARE(w.serverget->text(), u"Servers"_s);
}

void TestStartup::settingsRoundTrip()
{
    const QStringList awkward{u"c:\\games\\quake one\\"_s, u"a, b; c # d = e"_s,
                              u"\"quoted\" 'single'"_s, u"caf\u00e9 \u00fc\u00df \u00ff"_s,
                              u"  blanks  "_s,          u"back\\slash\\"_s};
    {
        Quake &w = *start();
        w.setWindowTop(300);
        w.setWindowLeft(450);
        w.setWindowHeight(6000);
        w.quakecommand->setText(awkward[0]);
        w.updatetime->setText(u"15 minutes"_s);
        w.startquest->setChecked(false);
        w.sortbymap->setChecked(true);
        w.updatequest->setChecked(true);
        w.pingallafterupdate->setChecked(true);
        w.RecentList = {awkward[1], awkward[2], awkward[3], u"-1"_s, u"127.0.0.5:26001"_s};
        for (int i = 0; i < 4; ++i) {
            w.user[i].uname->setText(awkward[(i + 1) % awkward.size()]);
            w.user[i].uaddress->setText(awkward[(i + 2) % awkward.size()]);
        }
        w.Form_Unload();
    }
    m_test->settings.reopen();
    const QStringList recent = m_window->RecentList;
    Quake &w = *start();
    QCOMPARE(w.windowTop(), 300.0f);
    QCOMPARE(w.windowLeft(), 450.0f);
    QCOMPARE(w.windowHeight(), 6000);
    QCOMPARE(w.quakecommand->text(), awkward[0]);
    QCOMPARE(w.updatetime->text(), u"15 minutes"_s);
    QVERIFY(!w.startquest->isChecked());
    QVERIFY(w.sortbymap->isChecked());
    QVERIFY(w.updatequest->isChecked());
    QVERIFY(w.pingallafterupdate->isChecked());
    QCOMPARE(w.RecentList, recent);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.user[i].uname->text(), awkward[(i + 1) % awkward.size()]);
        QCOMPARE(w.user[i].uaddress->text(), awkward[(i + 2) % awkward.size()]);
    }
}

void TestStartup::placeIsClamped_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<float>("expectedTop");
    QTest::addColumn<float>("expectedLeft");
    QTest::newRow("beyond the bottom") << u"1000000"_s << u"30"_s << 10.0f << 30.0f;
    QTest::newRow("beyond the right") << u"30"_s << u"1000000"_s << 30.0f << 10.0f;
    QTest::newRow("negative stays") << u"-600"_s << u"-45"_s << -600.0f << -45.0f;
}

void TestStartup::placeIsClamped()
{
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(float, expectedTop);
    QFETCH(float, expectedLeft);
    m_test->settings.write(StartupSettings::kSection, u"Top"_s, top);
    m_test->settings.write(StartupSettings::kSection, u"Left"_s, left);
    Quake &w = *start();
    QCOMPARE(w.windowTop(), expectedTop);
    QCOMPARE(w.windowLeft(), expectedLeft);
}

void TestStartup::oddValuesFallBackToDefaults()
{
    const QString section = StartupSettings::kSection;
    m_test->settings.write(section, u"Top"_s, u"high"_s);
    m_test->settings.write(section, u"Height"_s, u"5280px"_s);
    m_test->settings.write(section, u"startquest"_s, u"7"_s);
    m_test->settings.write(section, u"sortbymap"_s, u"yes"_s);
    Quake &w = *start();
    QCOMPARE(w.windowTop(), 10.0f);
    QCOMPARE(w.windowHeight(), 5280);
    QVERIFY(w.startquest->isChecked());
    QVERIFY(!w.sortbymap->isChecked());
}

void TestStartup::shutDownWritesEveryKeyInOrder()
{
    start();
    m_test->settings.writes.clear();
    m_window->close();
    QStringList expected;
    for (const QString &key : StartupSettings::writeOrder())
        expected << StartupSettings::kSection + u'/' + key;
    QCOMPARE(m_test->settings.writes, expected);
}

void TestStartup::pifIsInstalledOnce()
{
    QTemporaryDir windir;
    QVERIFY(QDir(windir.path()).mkdir(u"pif"_s));
    qputenv("windir", windir.path().toLocal8Bit());
    m_dir->write(u"qping.pif"_s, "PIF");
    ShowCounter shows;

    m_window = new Quake(m_test->platform(), m_dir->path());
    m_window->installEventFilter(&shows);
    m_window->Form_Load();

    QCOMPARE(QFile(windir.filePath(u"pif/qping.pif"_s)).size(), 3);
    const QString pif = u"Hey...QPING.PIF isn't in your "_s + windir.path()
                        + u"\\pif directory...I'll copy it there for you!"_s;
    QCOMPARE(countMessages(m_test->dialogs, pif), 1);
    QCOMPARE(shows.shows, 1);
    QCOMPARE(countMessages(m_test->dialogs, kProblem), 1);
}

void TestStartup::pifThatCannotBeCopiedClaimsNothing()
{
    QTemporaryDir windir; // no pif folder, and no qping.pif in AppDir
    qputenv("windir", windir.path().toLocal8Bit());
    start();
    QCOMPARE(countMessages(m_test->dialogs, u"Hey...QPING.PIF"_s), 0);
    QVERIFY(m_window->isVisible());
    QCOMPARE(countMessages(m_test->dialogs, kProblem), 1);
}

void TestStartup::corruptStoreStartsWithDefaultsAndIsKept()
{
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 7919) % 256);
    QFile file(m_test->settings.fileName());
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(junk);
    file.close();
    m_test->settings.reopen();

    Quake &w = *start();
    QCOMPARE(w.quakecommand->text(), u"c:\\quake_sw\\"_s);
    QCOMPARE(w.updatetime->text(), u"10"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), junk);
}

void TestStartup::hugeValuesComeBackWhole()
{
    const QString huge = QString(1 << 20, u'q') + u"\\"_s;
    const QString section = StartupSettings::kSection;
    m_test->settings.write(section, u"quakedir"_s, huge);
    m_test->settings.write(section, u"uname2"_s, huge);
    m_test->settings.write(section, u"Height"_s, QString(1 << 20, u'9'));
    Quake &w = *start();
    QCOMPARE(w.quakecommand->text(), huge);
    QCOMPARE(w.windowHeight(), 5280);
    w.Form_Unload();
    m_test->settings.reopen();
    QCOMPARE(m_test->settings.read(section, u"uname2"_s, QString()), huge);
    QCOMPARE(m_test->settings.read(section, u"Height"_s, QString()), u"5280"_s);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
