// Quake!: the directory check, the start box and the start of q95.bat.
#include "game/quakestartform.h"
#include "testplatform.h"
#include "ui/quake.h"
#include "widgets/tabcontrol.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kDesignText =
    u"Once Quake starts, bring down the console  with the \"~\" (tilda) key (as shown below).  "
    u"Then hit ALT-TAB or ALT-ENTER to switch back to Dravimor. "_s;
const QString kBadPath =
    u"Sorry, the path entered for Quake is not valid, enter a valid path in the settings tab.\r"
    u"Dravimor is looking for the Quake directory which has 'q95.bat' in it.  "
    u"Quake uses this to connect over the Internet."_s;
} // namespace

class TestLaunch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void checkQuakeDir_data();
    void checkQuakeDir();
    void failedCheckSelectsSettingsFirst();
    void launchWithoutTheBox();
    void boxStartsNothingUntilStartQuake();
    void cancelRunsNothing();
    void boxOpensFromItsDesignEachTime();
    void secondPressWhileOpenAppendsAgain();
    void boxDesign();
    void startAfterTheScriptWentAway();
    void startThatFails();
    void boxGoesWithTheMainWindow();

private:
    QString quakeDirText() const { return m_dir->path() + u"/quake\\"_s; }
    TestPlatform *m_test = nullptr;
    TempAppDir *m_dir = nullptr;
    Quake *m_window = nullptr;
};

void TestLaunch::init()
{
    m_test = new TestPlatform;
    m_dir = new TempAppDir;
    QVERIFY(QDir(m_dir->path()).mkdir(u"quake"_s));
    m_dir->write(u"quake/q95.bat"_s, "exit 0\n");
    m_window = new Quake(m_test->platform(), m_dir->path());
    m_window->quakecommand->setText(quakeDirText());
}

void TestLaunch::cleanup()
{
    delete m_window;
    delete m_dir;
    delete m_test;
}

void TestLaunch::checkQuakeDir_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("found");
    QTest::newRow("no final backslash") << u"qdir"_s << u"q95.bat"_s << u"qdir\\"_s << true;
    QTest::newRow("blanks around") << u"  qdir "_s << u"q95.bat"_s << u"qdir\\"_s << true;
    QTest::newRow("blank after the backslash")
        << u"qdir\\ "_s << u"q95.bat"_s << u"qdir\\\\"_s << true;
    QTest::newRow("leading blanks kept") << u"  qdir\\"_s << u"q95.bat"_s << u"  qdir\\"_s << false;
    QTest::newRow("Q95.BAT") << u"qdir\\"_s << u"Q95.BAT"_s << u"qdir\\"_s << true;
    QTest::newRow("Q95.bat") << u"qdir\\"_s << u"Q95.bat"_s << u"qdir\\"_s << true;
    QTest::newRow("other file") << u"qdir"_s << u"q96.bat"_s << u"qdir\\"_s << false;
    QTest::newRow("missing directory")
        << u"c:\\nowhere\\"_s << u"q95.bat"_s << u"c:\\nowhere\\"_s << false;
    QTest::newRow("empty: the root") << QString() << u"q95.bat"_s << u"\\"_s << false;
}

void TestLaunch::checkQuakeDir()
{
    QFETCH(QString, text);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(bool, found);
    QVERIFY(QDir(m_dir->path()).mkdir(u"qdir"_s));
    m_dir->write(u"qdir/"_s + file, "exit 0\n");
    m_window->quakecommand->setText(text);
    // Relative texts are taken from AppDir.
    QCOMPARE(m_window->CheckQuakeDir(), found);
    QCOMPARE(m_window->quakecommand->text(), shown);
}

void TestLaunch::failedCheckSelectsSettingsFirst()
{
    m_window->quakecommand->setText(u"c:\\nowhere"_s);
    int tabAtMessage = -1;
    m_test->dialogs.onMessage = [&](const RecordingDialogs::Shown &) {
        tabAtMessage = m_window->maintab->currentIndex();
    };
    m_window->quakestart_Click();

    QCOMPARE(tabAtMessage, 3);
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->dialogs.shown[0].title, u"Dravimor"_s);
    QCOMPARE(m_test->dialogs.shown[0].text, kBadPath);
    QCOMPARE(m_window->quakecommand->text(), u"c:\\nowhere\\"_s);
    QVERIFY(m_test->processes.started.isEmpty());
    QVERIFY(!m_window->startBox());
}

void TestLaunch::launchWithoutTheBox()
{
    m_window->startquest->setChecked(false);
    m_window->quakestart_Click();

    QVERIFY(!m_window->startBox());
    QVERIFY(m_test->dialogs.shown.isEmpty());
    QCOMPARE(m_test->processes.started.size(), 1);
    const RecordingLauncher::Started &s = m_test->processes.started[0];
    QCOMPARE(s.program, u"/bin/sh"_s);
    QCOMPARE(s.args, QStringList{u"q95.bat"_s});
    QCOMPARE(s.workingDirectory, m_dir->file(u"quake"_s));
    QCOMPARE(s.window, ProcessLauncher::Window::Normal);
}

void TestLaunch::boxStartsNothingUntilStartQuake()
{
    m_window->quakestart_Click();
    QPointer<Quakestartform> box = m_window->startBox();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(m_test->processes.started.isEmpty());

    box->startquake->click();
    QCOMPARE(m_test->processes.started.size(), 1);
    QCOMPARE(m_test->processes.started[0].args, QStringList{u"q95.bat"_s});
    QTRY_VERIFY(!box);
}

void TestLaunch::cancelRunsNothing()
{
    m_window->quakestart_Click();
    QPointer<Quakestartform> box = m_window->startBox();
    QVERIFY(box);
    box->cancelstartquake->click();
    QTRY_VERIFY(!box);
    QVERIFY(!m_window->startBox());
    QVERIFY(m_test->processes.started.isEmpty());
}

void TestLaunch::boxOpensFromItsDesignEachTime()
{
    const QString once = kDesignText + u" Now running '"_s + quakeDirText() + u"q95.bat'."_s;
    m_window->quakestart_Click();
    QCOMPARE(m_window->startBox()->Label1->text(), once);
    m_window->startBox()->cancelstartquake->click();
    QTRY_VERIFY(!m_window->startBox());

    m_window->quakestart_Click();
    QCOMPARE(m_window->startBox()->Label1->text(), once);
    m_window->startBox()->startquake->click();
    QTRY_VERIFY(!m_window->startBox());

    m_window->quakestart_Click();
    QCOMPARE(m_window->startBox()->Label1->text(), once);
}

void TestLaunch::secondPressWhileOpenAppendsAgain()
{
    const QString sentence = u" Now running '"_s + quakeDirText() + u"q95.bat'."_s;
    m_window->quakestart_Click();
    Quakestartform *box = m_window->startBox();
    m_window->quakestart_Click();
    QCOMPARE(m_window->startBox(), box);
    QCOMPARE(box->Label1->text(), kDesignText + sentence + sentence);
    QVERIFY(m_test->processes.started.isEmpty());
}

void TestLaunch::boxDesign()
{
    m_window->quakestart_Click();
    Quakestartform *box = m_window->startBox();
    QCOMPARE(box->windowTitle(), u"Dravimor"_s);
    // 15 twips a pixel at 96 dpi.
    QCOMPARE(box->size(), QSize(385, 301));
    QCOMPARE(box->Label1->geometry(), QRect(8, 8, 369, 49));
    QCOMPARE(box->Image1->geometry(), QRect(32, 64, 324, 204));
    QCOMPARE(box->startquake->geometry(), QRect(32, 272, 145, 27));
    QCOMPARE(box->cancelstartquake->geometry(), QRect(208, 272, 145, 27));
    QCOMPARE(box->startquake->text(), u"Start Quake!"_s);
    QCOMPARE(box->cancelstartquake->text(), u"Cancel"_s);
    QCOMPARE(box->Label1->textFormat(), Qt::PlainText);
    QCOMPARE(box->Image1->pixmap().size(), QSize(320, 200));
    QVERIFY(!(box->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestLaunch::startAfterTheScriptWentAway()
{
    m_window->quakestart_Click();
    QPointer<Quakestartform> box = m_window->startBox();
    QVERIFY(QFile::remove(m_dir->file(u"quake/q95.bat"_s)));
    box->startquake->click();

    QVERIFY(m_test->processes.started.isEmpty());
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->dialogs.shown[0].title, u"Dravimor"_s);
    QVERIFY(m_test->dialogs.shown[0].text.contains(u"q95.bat"_s));
    QTRY_VERIFY(!box);
}

void TestLaunch::startThatFails()
{
    m_window->startquest->setChecked(false);
    m_test->processes.result = false;
    m_window->quakestart_Click();
    QCOMPARE(m_test->processes.started.size(), 1);
    QCOMPARE(m_test->dialogs.shown.size(), 1);
    QCOMPARE(m_test->dialogs.shown[0].text,
             u"Quake could not be started from '"_s + quakeDirText() + u"q95.bat'."_s);
}

void TestLaunch::boxGoesWithTheMainWindow()
{
    m_window->quakestart_Click();
    QPointer<Quakestartform> box = m_window->startBox();
    delete m_window;
    m_window = nullptr;
    QVERIFY(!box);
}

QTEST_MAIN(TestLaunch)
#include "test_launch.moc"
