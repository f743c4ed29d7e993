// Start-up from the settings store and shut-down back into it.
#include "display/twips.h"
#include "game/gamecontrol.h"
#include "settings/settingsvalues.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QDir>
#include <QScreen>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// init() points the list host at a dead port, so a start that fetches the list ends with this
// message.
const QString kProblem = u"There was a problem getting the server list."_s;

// Counts the recorded messages that begin with the given text, whatever follows it. The record
// grows until a test clears it, so a count covers every window started since then.
int countMessages(const RecordingDialogs &dialogs, const QString &start)
{
    int n = 0;
    for (const RecordingDialogs::Shown &s : dialogs.shown)
        n += s.text.startsWith(start) ? 1 : 0;
    return n;
}

// Counts how often the watched object is shown. It must be installed before the first show, which
// is why its test uses make() and not start().
class ShowCounter : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        shows += event->type() == QEvent::Show ? 1 : 0;
        // False lets the event go on to the window, so that counting changes nothing.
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
    void heightIsClampedToTheScreen_data();
    void heightIsClampedToTheScreen();
    void oddValuesFallBackToDefaults();
    void shutDownWritesEveryKeyInOrder();
    void pifIsInstalledOnce();
    void pifThatCannotBeCopiedClaimsNothing();
    void pingScriptOthersMayChangeIsNotRun();
    void corruptStoreStartsWithDefaultsAndIsKept();
    void hugeValuesComeBackWhole();
    void otherPagesComeWhenChosen();
    void aTabChosenAtOnceShowsItsPage_data();
    void aTabChosenAtOnceShowsItsPage();

private:
    // A new window over the same store and AppDir, started.
    MainWindow &start();
    // A new window, not started.
    MainWindow &make();
    // The box must exist already: those on the later pages are there only after start() or once
    // their tab is chosen.
    bool checked(const QString &name) const { return f->checkBox(name)->isChecked(); }
    QString text(const QString &name, int index = 0) const
    {
        return f->textBox(name, index)->text();
    }

    std::optional<WindowFixture> f;
    QByteArray m_windir;
};

void TestStartup::init()
{
    // qgetenv() gives a null array for a variable that is not set, which cleanup() tells apart
    // from an empty value. The variable is then removed, so that only tests which set their own
    // folder work with one.
    m_windir = qgetenv("windir");
    qunsetenv("windir");
    f.emplace();
    // Updates go to a port where nothing listens: every fetch fails fast.
    f->test.settings.write(u"Network"_s, u"listhost"_s, u"127.0.0.1:9"_s);
    f->test.settings.sync();
    // The write above is the test's own and must not show among the program's writes.
    f->test.settings.writes.clear();
}

void TestStartup::cleanup()
{
    // The window goes first, while the environment it ran in still stands.
    f.reset();
    if (!m_windir.isNull())
        qputenv("windir", m_windir);
}

MainWindow &TestStartup::make()
{
    // The old window is destroyed before the new one is built. Assignment alone would build the
    // new one first, and two windows would share one store for a moment. References from an
    // earlier make() or start() are dead after this line.
    f->window.reset();
    f->window = std::make_unique<MainWindow>(f->test.platform(), f->dir.path());
    return *f->window;
}

// Started, with every page there, as once each has been chosen.
MainWindow &TestStartup::start()
{
    // The later pages are built at once, so that text() and checked() can reach their controls.
    // Tests about when pages appear call make() instead.
    make().start();
    f->window->buildOtherPages();
    return *f->window;
}

void TestStartup::emptyStoreGivesTheDefaults()
{
    MainWindow &w = start();
    QCOMPARE(w.windowTop(), 10.0f);
    QCOMPARE(w.windowLeft(), 10.0f);
    QCOMPARE(w.windowHeight(), 5280);
    QVERIFY(checked(u"showStartBoxCheck"_s));
    QVERIFY(checked(u"sortAfterPingAllCheck"_s));
    QVERIFY(checked(u"sortByPingCheck"_s));
    QVERIFY(!checked(u"launchAtStartCheck"_s));
    QVERIFY(!checked(u"sortByMapCheck"_s));
    QVERIFY(!checked(u"autoUpdateCheck"_s));
    QVERIFY(!checked(u"pingAllAfterUpdateCheck"_s));
    QCOMPARE(text(u"quakeDirEdit"_s), u"c:\\quake_sw\\"_s);
    QCOMPARE(text(u"updateMinutesEdit"_s), u"10"_s);
    QCOMPARE(w.game().recentList(), QStringList(5, u"-1"_s));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(text(u"userServersPage/nameEdit"_s, i), u"Server Name"_s);
        QCOMPARE(text(u"userServersPage/addressEdit"_s, i), u"IP Address"_s);
    }
    QVERIFY(w.isVisible());
    QVERIFY(w.updatesEnabled());
    // Nothing waits between start() and this check, so the failed fetch must have been reported by
    // the time start() returns.
    QCOMPARE(countMessages(f->test.dialogs, kProblem), 1);
    QCOMPARE(f->button(u"updateButton"_s)->text(), u"Servers"_s);
}

void TestStartup::settingsRoundTrip()
{
    // Each value is hard on a settings file in its own way: backslashes at the end, separators and
    // comment signs, quotes, letters beyond ASCII, and blanks at both ends.
    const QStringList awkward{
        u"c:\\games\\quake one\\"_s,        u"a, b; c # d = e"_s, u"\"quoted\" 'single'"_s,
        u"caf\u00e9 \u00fc\u00df \u00ff"_s, u"  blanks  "_s,      u"back\\slash\\"_s};
    // The recent list changes by joining servers; here it starts from the store.
    const QStringList recent{awkward[1], awkward[2], awkward[3], u"-1"_s, u"127.0.0.5:26001"_s};
    for (int i = 0; i < 5; ++i)
        f->test.settings.write(StartupSettings::kSection, u"recentlist"_s + QString::number(i),
                               recent[i]);
    {
        // The block ends the life of this reference before the second start() destroys the window
        // behind it.
        MainWindow &w = start();
        QCOMPARE(w.game().recentList(), recent);
        w.setWindowTop(300);
        w.setWindowLeft(450);
        w.setWindowHeight(6000);
        f->textBox(u"quakeDirEdit"_s)->setText(awkward[0]);
        // The text of the box is stored as typed, not cut down to its number.
        f->textBox(u"updateMinutesEdit"_s)->setText(u"15 minutes"_s);
        f->checkBox(u"showStartBoxCheck"_s)->setChecked(false);
        f->checkBox(u"sortByMapCheck"_s)->setChecked(true);
        f->checkBox(u"autoUpdateCheck"_s)->setChecked(true);
        f->checkBox(u"pingAllAfterUpdateCheck"_s)->setChecked(true);
        for (int i = 0; i < 4; ++i) {
            // Names take values 1 to 4 and addresses 2 to 5, so neighbouring boxes differ and a
            // mix-up between boxes would show. With i at 3 the address index is 5, the last of
            // six. The checks after the restart use the same sums.
            f->textBox(u"userServersPage/nameEdit"_s, i)
                ->setText(awkward[(i + 1) % awkward.size()]);
            f->textBox(u"userServersPage/addressEdit"_s, i)
                ->setText(awkward[(i + 2) % awkward.size()]);
        }
        // Closing writes the settings. Without it the second window would find only the recent
        // list in the store.
        w.close();
    }
    // The store is opened again, so that the second window depends on what was saved.
    f->test.settings.reopen();
    MainWindow &w = start();
    QCOMPARE(w.windowTop(), 300.0f);
    QCOMPARE(w.windowLeft(), 450.0f);
    QCOMPARE(w.windowHeight(), 6000);
    QCOMPARE(text(u"quakeDirEdit"_s), awkward[0]);
    QCOMPARE(text(u"updateMinutesEdit"_s), u"15 minutes"_s);
    QVERIFY(!checked(u"showStartBoxCheck"_s));
    QVERIFY(checked(u"sortByMapCheck"_s));
    QVERIFY(checked(u"autoUpdateCheck"_s));
    QVERIFY(checked(u"pingAllAfterUpdateCheck"_s));
    QCOMPARE(w.game().recentList(), recent);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(text(u"userServersPage/nameEdit"_s, i), awkward[(i + 1) % awkward.size()]);
        QCOMPARE(text(u"userServersPage/addressEdit"_s, i), awkward[(i + 2) % awkward.size()]);
    }
}

void TestStartup::placeIsClamped_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<float>("expectedTop");
    QTest::addColumn<float>("expectedLeft");
    // A place beyond the screen falls back to the default of 10, not to the screen's edge, and the
    // other coordinate keeps its stored 30.
    QTest::newRow("beyond the bottom") << u"1000000"_s << u"30"_s << 10.0f << 30.0f;
    QTest::newRow("beyond the right") << u"30"_s << u"1000000"_s << 30.0f << 10.0f;
    // Only places too far down or right are changed. A negative one is a valid place and comes
    // back as it was.
    QTest::newRow("negative stays") << u"-600"_s << u"-45"_s << -600.0f << -45.0f;
}

void TestStartup::placeIsClamped()
{
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(float, expectedTop);
    QFETCH(float, expectedLeft);
    f->test.settings.write(StartupSettings::kSection, u"Top"_s, top);
    f->test.settings.write(StartupSettings::kSection, u"Left"_s, left);
    MainWindow &w = start();
    QCOMPARE(w.windowTop(), expectedTop);
    QCOMPARE(w.windowLeft(), expectedLeft);
}

void TestStartup::heightIsClampedToTheScreen_data()
{
    QTest::addColumn<QString>("height");
    // The exponent form counts as a number, the same one as in the next row, and must not fall
    // back to the default height.
    QTest::newRow("1e7 twips") << u"1e7"_s;
    QTest::newRow("10000000") << u"10000000"_s;
    QTest::newRow("99999") << u"99999"_s;
}

void TestStartup::heightIsClampedToTheScreen()
{
    QFETCH(QString, height);
    const int screen = Twips::fromPx(QGuiApplication::primaryScreen()->geometry().height());
    // The smallest height tested must be taller than the screen, or that row would have nothing to
    // clamp.
    QVERIFY(screen < 99999);
    f->test.settings.write(StartupSettings::kSection, u"Height"_s, height);

    MainWindow &w = start();
    // The screen's height, give or take the rounding to whole pixels.
    QVERIFY2(w.windowHeight() <= screen && w.windowHeight() > screen - 30,
             qPrintable(QString::number(w.windowHeight())));
    // Kept before closing, because the store must receive the height really used and not the
    // oversized text it held.
    const int shown = w.windowHeight();
    w.close();
    const QString stored = f->test.settings.read(StartupSettings::kSection, u"Height"_s, {});
    QCOMPARE(stored, QString::number(shown));
}

void TestStartup::oddValuesFallBackToDefaults()
{
    const QString section = StartupSettings::kSection;
    // None of these is a value the program can use as it stands. The two check boxes fall back to
    // opposite defaults, one set and one clear, so a fallback that gave every box the same state
    // would fail.
    f->test.settings.write(section, u"Top"_s, u"high"_s);
    f->test.settings.write(section, u"Height"_s, u"5280px"_s);
    f->test.settings.write(section, u"startquest"_s, u"7"_s);
    f->test.settings.write(section, u"sortbymap"_s, u"yes"_s);
    MainWindow &w = start();
    QCOMPARE(w.windowTop(), 10.0f);
    QCOMPARE(w.windowHeight(), 5280);
    QVERIFY(checked(u"showStartBoxCheck"_s));
    QVERIFY(!checked(u"sortByMapCheck"_s));
}

void TestStartup::shutDownWritesEveryKeyInOrder()
{
    start();
    // Clearing after the start leaves only the writes of closing to compare.
    f->test.settings.writes.clear();
    f->window->close();
    // A second close writes nothing more.
    f->window->close();
    // Built as "section/key" in the order of writing. The start-up keys come from writeOrder()
    // itself, the others are spelt out here, so a new option in another section has to be added by
    // hand at its place.
    QStringList expected;
    for (const QString &key : StartupSettings::writeOrder())
        expected << StartupSettings::kSection + u'/' + key;
    // The options of the other sections follow the 25 start-up keys.
    expected << u"Probe/atonce"_s << u"Network/usemasters"_s << u"Network/masters"_s;
    // The list filter, the friends, the routes and the alerts (none set)
    // come last.
    for (const char *key : {"hideempty", "hidefull", "hideunanswered", "maxping", "mode", "text",
                            "region", "country", "streamedonly"})
        expected << u"Filter/"_s + QLatin1StringView(key);
    expected << u"Friends/names"_s << u"Routes/fastest"_s << u"Routes/ignore"_s
             << u"Alerts/count"_s;
    // Whole lists are compared: a missing, additional, repeated or misplaced write fails the test.
    QCOMPARE(f->test.settings.writes, expected);
}

void TestStartup::pifIsInstalledOnce()
{
    QTemporaryDir windir;
    // The folder must exist beforehand, as the copy goes into it. The next test covers a windir
    // without one.
    QVERIFY(QDir(windir.path()).mkdir(u"pif"_s));
    qputenv("windir", windir.path().toLocal8Bit());
    // Three bytes, which is the size the copy is checked for below.
    f->dir.write(u"qping.pif"_s, "PIF");
    ShowCounter shows;

    // Built but not started, so that the counter sees the first show.
    MainWindow &w = make();
    w.installEventFilter(&shows);
    w.start();

    QCOMPARE(QFile(windir.filePath(u"pif/qping.pif"_s)).size(), 3);
    const QString pif = u"Hey...QPING.PIF isn't in your "_s + windir.path() +
                        u"\\pif directory...I'll copy it there for you!"_s;
    QCOMPARE(countMessages(f->test.dialogs, pif), 1);
    // The message about the copy must not make the window appear a second time.
    QCOMPARE(shows.shows, 1);
    QCOMPARE(countMessages(f->test.dialogs, kProblem), 1);

    // The next start finds it in place and says nothing.
    f->test.dialogs.shown.clear();
    // The new window sees the same windir and AppDir, so the copy made by the first start is still
    // there.
    start();
    QCOMPARE(countMessages(f->test.dialogs, u"Hey...QPING.PIF"_s), 0);
}

void TestStartup::pifThatCannotBeCopiedClaimsNothing()
{
    QTemporaryDir windir; // no pif folder, and no qping.pif in AppDir
    qputenv("windir", windir.path().toLocal8Bit());
    MainWindow &w = start();
    // The message promises a copy, so it must stay away when there is nothing to copy and nowhere
    // to put it. The start goes on as usual: the window appears and the list is fetched.
    QCOMPARE(countMessages(f->test.dialogs, u"Hey...QPING.PIF"_s), 0);
    QVERIFY(w.isVisible());
    QCOMPARE(countMessages(f->test.dialogs, kProblem), 1);
}

// Started in a folder others may change, the program says at start which
// qping.bat it does not run, once, and its pings run the installed copy.
void TestStartup::pingScriptOthersMayChangeIsNotRun()
{
    QTemporaryDir installedFolder;
    const QString installed = installedFolder.filePath(u"qping.bat"_s);
    QVERIFY(QFile::copy(QStringLiteral(DRAVIMOR_SOURCE_DIR "/data/qping.bat"), installed));
    // Must be set before start(), whose new window is given the platform.
    f->test.installedPingScript = installed;
    // A script lies in AppDir too, so there is one to refuse. It ends at once with success.
    writeScript(f->dir, "exit 0\n");
    // The group rights are added to those the folder has. Being writable for the group is enough
    // to count as a folder others may change.
    QVERIFY(QFile::setPermissions(f->dir.path(), QFile::permissions(f->dir.path()) |
                                                     QFile::WriteGroup | QFile::ReadGroup |
                                                     QFile::ExeGroup));
    start();
    const QString refused = u"Dravimor does not run "_s + f->dir.file(u"qping.bat"_s) +
                            u": other users may change the folder "_s + f->dir.path() +
                            u". It runs the installed "_s + installed + u" instead."_s;
    QCOMPARE(countMessages(f->test.dialogs, refused), 1);

    f->load(5);
    f->button(u"listFrame/pingButton"_s, 0)->click();
    // Without this check the loop below would pass even if the click had started nothing.
    QVERIFY(!f->test.processes.started.isEmpty());
    // std::as_const keeps the loop from detaching the Qt container. value(0) gives an empty string
    // when there are no arguments, so the comparison fails instead of reading past the end.
    for (const RecordingLauncher::Started &started : std::as_const(f->test.processes.started))
        QCOMPARE(started.args.value(0), installed);
}

void TestStartup::corruptStoreStartsWithDefaultsAndIsKept()
{
    // The bytes look random but are the same on each run: 0, 239, 222 and so on. Since 7919 is
    // odd, each byte value turns up, 16 times in 4096 bytes, zero bytes included.
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk += char((i * 7919) % 256);
    QFile file(f->test.settings.fileName());
    // The store may not have made its folder yet, and opening a file for writing does not create
    // one.
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(junk);
    // Closed first, so that all the bytes are in the file when the store reads it again.
    file.close();
    f->test.settings.reopen();

    start();
    QCOMPARE(text(u"quakeDirEdit"_s), u"c:\\quake_sw\\"_s);
    QCOMPARE(text(u"updateMinutesEdit"_s), u"10"_s);
    // The file is read while the window is still open: starting with an unreadable store must not
    // write over it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), junk);
}

void TestStartup::hugeValuesComeBackWhole()
{
    // A text of 1,048,576 letters and a closing backslash, 1,048,577 characters in all.
    const QString huge = QString(1 << 20, u'q') + u"\\"_s;
    const QString section = StartupSettings::kSection;
    f->test.settings.write(section, u"quakedir"_s, huge);
    f->test.settings.write(section, u"uname2"_s, huge);
    // A million nines are too many for any floating-point type. Such a height gives the default of
    // 5280, while one that is merely too large is clamped to the screen.
    f->test.settings.write(section, u"Height"_s, QString(1 << 20, u'9'));
    MainWindow &w = start();
    QCOMPARE(text(u"quakeDirEdit"_s), huge);
    QCOMPARE(w.windowHeight(), 5280);
    w.close();
    f->test.settings.reopen();
    QCOMPARE(f->test.settings.read(section, u"uname2"_s, QString()), huge);
    // Closing replaces the unusable height with the one in use, while the long texts go back
    // uncut.
    QCOMPARE(f->test.settings.read(section, u"Height"_s, QString()), u"5280"_s);
}

// The first picture holds the Servers page alone; the other pages come
// when first chosen, with the settings read at start, and not before.
void TestStartup::otherPagesComeWhenChosen()
{
    MainWindow &w = make();
    QVERIFY(!w.findChild<QLineEdit *>(u"quakeDirEdit"_s));
    // The page itself exists from the beginning, as its tab needs it, but holds no text boxes yet.
    QVERIFY(!w.findChild<QWidget *>(u"userServersPage"_s)->findChild<QLineEdit *>());
    w.start();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Gives the event loop time for work put off until after the first picture, so that pages
    // built too early would be noticed.
    QTest::qWait(50);
    QVERIFY(!w.findChild<QLineEdit *>(u"quakeDirEdit"_s));
    // Choosing the Settings tab must build its page before the call returns, because the next line
    // looks for the box without waiting.
    w.findChild<TabControl *>(u"tabs"_s)->setCurrentIndex(3);
    QVERIFY(w.findChild<QLineEdit *>(u"quakeDirEdit"_s));
    QCOMPARE(text(u"quakeDirEdit"_s), u"c:\\quake_sw\\"_s);
}

void TestStartup::aTabChosenAtOnceShowsItsPage_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    // The path names the page and then the control, so a control of the same name on another page
    // is not taken for it.
    QTest::newRow("User Servers") << 1 << u"userServersPage/addressEdit"_s;
    QTest::newRow("Recent") << 2 << u"recentPage/connectButton"_s;
    QTest::newRow("Settings") << 3 << u"settingsPage/quakeDirEdit"_s;
}

// A tab chosen before the window was ever drawn shows its page whole.
void TestStartup::aTabChosenAtOnceShowsItsPage()
{
    QFETCH(int, tab);
    QFETCH(QString, control);
    MainWindow &w = make();
    // Shown without start() and without running the event loop, so the tab is chosen before
    // anything has been drawn.
    w.show();
    w.findChild<TabControl *>(u"tabs"_s)->setCurrentIndex(tab);
    // isVisible() is true only if all the parents are visible too, so this checks the page along
    // with its control.
    QVERIFY(f->control(control)->isVisible());
    QVERIFY(!f->control(u"serversPage"_s)->isVisible());
}

// With Qt Widgets in use, QTEST_MAIN creates a QApplication, which the windows need, and then runs
// the private slots as tests.
QTEST_MAIN(TestStartup)
#include "test_startup.moc"
