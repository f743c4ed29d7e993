// Quake!: the directory check, the start box and the start of q95.bat.
#include "game/gamecontrol.h"
#include "game/startgamedialog.h"
#include "widgets/tabcontrol.h"
#include "windowfixture.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Compared character for character. It ends in a blank and the sentence added to it begins with
// one, so two blanks stand between them.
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
    // The final backslash is already there, so the check leaves this text as it is and messages
    // can be compared with it directly.
    QString quakeDirText() const { return f->dir.path() + u"/quake\\"_s; }
    void typeQuakeDir(const QString &text);
    // Null while no start box is open. boxButton and boxLabel go through it unchecked, so a case
    // must open the box before using them.
    StartGameDialog *box() const { return f->window->game().startBox(); }
    QPushButton *boxButton(const QString &name) const
    {
        return box()->findChild<QPushButton *>(name);
    }
    QLabel *boxLabel(const QString &name) const { return box()->findChild<QLabel *>(name); }
    QList<RecordingLauncher::Started> &started() { return f->test.processes.started; }
    std::optional<WindowFixture> f;
};

void TestLaunch::init()
{
    f.emplace();
    QVERIFY(QDir(f->dir.path()).mkdir(u"quake"_s));
    f->dir.write(u"quake/q95.bat"_s, "exit 0\n");
    // Each case begins with a directory that passes the check; those about a failing check type
    // another one over it.
    typeQuakeDir(quakeDirText());
}

void TestLaunch::cleanup()
{
    f.reset();
}

void TestLaunch::typeQuakeDir(const QString &text)
{
    QLineEdit *box = f->textBox(u"quakeDirEdit"_s);
    box->clear();
    // Real key presses take the text through the box's own input handling, and the comparison
    // below shows that no character was changed or dropped on the way.
    QTest::keyClicks(box, text);
    QCOMPARE(box->text(), text);
}

// Each row gives the text typed, the file placed in qdir, the text the box shows after the check,
// and whether the script is found.
void TestLaunch::checkQuakeDir_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("found");
    QTest::newRow("no final backslash") << u"qdir"_s << u"q95.bat"_s << u"qdir\\"_s << true;
    // A text that does not end in a backslash is trimmed on both sides before one is added.
    QTest::newRow("blanks around") << u"  qdir "_s << u"q95.bat"_s << u"qdir\\"_s << true;
    // The last character is a blank, not a backslash, so the text is trimmed to one backslash and
    // gets a second. The doubled separator still leads to the directory.
    QTest::newRow("blank after the backslash")
        << u"qdir\\ "_s << u"q95.bat"_s << u"qdir\\\\"_s << true;
    // This text ends in a backslash and is therefore not trimmed; the blanks stay part of the
    // name, and no such directory exists.
    QTest::newRow("leading blanks kept") << u"  qdir\\"_s << u"q95.bat"_s << u"  qdir\\"_s << false;
    // The script is found whatever the case of its letters, though the file system may tell the
    // names apart.
    QTest::newRow("Q95.BAT") << u"qdir\\"_s << u"Q95.BAT"_s << u"qdir\\"_s << true;
    QTest::newRow("Q95.bat") << u"qdir\\"_s << u"Q95.bat"_s << u"qdir\\"_s << true;
    QTest::newRow("other file") << u"qdir"_s << u"q96.bat"_s << u"qdir\\"_s << false;
    QTest::newRow("missing directory")
        << u"c:\\nowhere\\"_s << u"q95.bat"_s << u"c:\\nowhere\\"_s << false;
    // An empty text becomes a lone backslash, which means the root and not AppDir.
    QTest::newRow("empty: the root") << QString() << u"q95.bat"_s << u"\\"_s << false;
}

// Quake! checks the directory; without the start box a found script runs
// at once.
void TestLaunch::checkQuakeDir()
{
    QFETCH(QString, text);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    QFETCH(bool, found);
    QVERIFY(QDir(f->dir.path()).mkdir(u"qdir"_s));
    f->dir.write(u"qdir/"_s + file, "exit 0\n");
    // The start box is on by default, so one click turns it off and the script runs straight from
    // the button.
    f->checkBox(u"showStartBoxCheck"_s)->click();
    // Relative texts are taken from AppDir.
    typeQuakeDir(text);
    f->button(u"startGameButton"_s)->click();

    // Either the script starts and nothing is said, or one message comes and nothing starts.
    QCOMPARE(started().size(), found ? 1 : 0);
    // The script is started under the name it has on disk, so the Q95.BAT row expects Q95.BAT and
    // not q95.bat.
    if (found)
        QCOMPARE(started()[0].args, QStringList{file});
    QCOMPARE(f->test.dialogs.shown.size(), found ? 0 : 1);
    // The completed text is written back to the box even when the check fails.
    QCOMPARE(f->textBox(u"quakeDirEdit"_s)->text(), shown);
}

void TestLaunch::failedCheckSelectsSettingsFirst()
{
    typeQuakeDir(u"c:\\nowhere"_s);
    // Stays -1 if no message comes, which no tab index can equal.
    int tabAtMessage = -1;
    // The tab is read while the message is up; read after the click, it could not tell whether the
    // switch came before or after the message.
    f->test.dialogs.onMessage = [&](const RecordingDialogs::Shown &) {
        tabAtMessage = f->control<TabControl>(u"tabs"_s)->currentIndex();
    };
    f->button(u"startGameButton"_s)->click();

    QCOMPARE(tabAtMessage, 3);
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QCOMPARE(f->test.dialogs.shown[0].title, u"Dravimor"_s);
    QCOMPARE(f->test.dialogs.shown[0].text, kBadPath);
    QCOMPARE(f->textBox(u"quakeDirEdit"_s)->text(), u"c:\\nowhere\\"_s);
    QVERIFY(started().isEmpty());
    QVERIFY(!box());
}

void TestLaunch::launchWithoutTheBox()
{
    f->checkBox(u"showStartBoxCheck"_s)->click();
    QVERIFY(!f->checkBox(u"showStartBoxCheck"_s)->isChecked());
    f->button(u"startGameButton"_s)->click();

    QVERIFY(!box());
    QVERIFY(f->test.dialogs.shown.isEmpty());
    QCOMPARE(started().size(), 1);
    const RecordingLauncher::Started &s = started()[0];
    // The shell gets the bare file name, which works only because the working directory is the
    // Quake directory.
    QCOMPARE(s.program, u"/bin/sh"_s);
    QCOMPARE(s.args, QStringList{u"q95.bat"_s});
    QCOMPARE(s.workingDirectory, f->dir.file(u"quake"_s));
    QCOMPARE(s.window, ProcessLauncher::Window::Normal);
    QVERIFY(!s.child);
}

void TestLaunch::boxStartsNothingUntilStartQuake()
{
    f->button(u"startGameButton"_s)->click();
    // QPointer turns null when the dialog is destroyed, so the case can watch it go without
    // touching freed memory.
    QPointer<StartGameDialog> opened = box();
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QVERIFY(started().isEmpty());

    boxButton(u"startButton"_s)->click();
    QCOMPARE(started().size(), 1);
    QCOMPARE(started()[0].args, QStringList{u"q95.bat"_s});
    // The dialog may outlive the click that closes it and go later in the event loop, hence the
    // wait.
    QTRY_VERIFY(!opened);
}

void TestLaunch::cancelRunsNothing()
{
    f->button(u"startGameButton"_s)->click();
    QPointer<StartGameDialog> opened = box();
    QVERIFY(opened);
    boxButton(u"cancelButton"_s)->click();
    QTRY_VERIFY(!opened);
    // The game control must have let go of the box as well, or the next press would find a stale
    // one.
    QVERIFY(!box());
    QVERIFY(started().isEmpty());
}

void TestLaunch::boxOpensFromItsDesignEachTime()
{
    const QString once = kDesignText + u" Now running '"_s + quakeDirText() + u"q95.bat'."_s;
    f->button(u"startGameButton"_s)->click();
    QCOMPARE(boxLabel(u"instructions"_s)->text(), once);
    boxButton(u"cancelButton"_s)->click();
    // The box has to be gone before the next press; while it is open, a press adds a second
    // sentence to the same text.
    QTRY_VERIFY(!box());

    f->button(u"startGameButton"_s)->click();
    QCOMPARE(boxLabel(u"instructions"_s)->text(), once);
    boxButton(u"startButton"_s)->click();
    QTRY_VERIFY(!box());

    f->button(u"startGameButton"_s)->click();
    QCOMPARE(boxLabel(u"instructions"_s)->text(), once);
}

void TestLaunch::secondPressWhileOpenAppendsAgain()
{
    const QString sentence = u" Now running '"_s + quakeDirText() + u"q95.bat'."_s;
    f->button(u"startGameButton"_s)->click();
    StartGameDialog *opened = box();
    f->button(u"startGameButton"_s)->click();
    // The second press reuses the open dialog and makes no new one.
    QCOMPARE(box(), opened);
    // The text is reset only when a box is made, so the sentence now stands there twice.
    QCOMPARE(boxLabel(u"instructions"_s)->text(), kDesignText + sentence + sentence);
    QVERIFY(started().isEmpty());
}

void TestLaunch::boxDesign()
{
    f->button(u"startGameButton"_s)->click();
    QCOMPARE(box()->windowTitle(), u"Dravimor"_s);
    // 15 twips a pixel at 96 dpi.
    QCOMPARE(box()->size(), QSize(385, 301));
    QCOMPARE(boxLabel(u"instructions"_s)->geometry(), QRect(8, 8, 369, 49));
    QCOMPARE(boxLabel(u"picture"_s)->geometry(), QRect(32, 64, 324, 204));
    QCOMPARE(boxButton(u"startButton"_s)->geometry(), QRect(32, 272, 145, 27));
    QCOMPARE(boxButton(u"cancelButton"_s)->geometry(), QRect(208, 272, 145, 27));
    QCOMPARE(boxButton(u"startButton"_s)->text(), u"Start Quake!"_s);
    QCOMPARE(boxButton(u"cancelButton"_s)->text(), u"Cancel"_s);
    // Plain text keeps a typed directory with markup characters in it from being read as rich
    // text.
    QCOMPARE(boxLabel(u"instructions"_s)->textFormat(), Qt::PlainText);
    // The picture is 4 pixels smaller than its label each way: 320 by 200 in 324 by 204.
    QCOMPARE(boxLabel(u"picture"_s)->pixmap().size(), QSize(320, 200));
    QVERIFY(!(box()->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(box()->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestLaunch::startAfterTheScriptWentAway()
{
    f->button(u"startGameButton"_s)->click();
    QPointer<StartGameDialog> opened = box();
    // The script passed the check when the box opened. Removing it now shows that Start Quake!
    // looks for it again and does not rely on the earlier result.
    QVERIFY(QFile::remove(f->dir.file(u"quake/q95.bat"_s)));
    boxButton(u"startButton"_s)->click();

    QVERIFY(started().isEmpty());
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QCOMPARE(f->test.dialogs.shown[0].title, u"Dravimor"_s);
    QVERIFY(f->test.dialogs.shown[0].text.contains(u"q95.bat"_s));
    // The box closes even though nothing was started.
    QTRY_VERIFY(!opened);
}

void TestLaunch::startThatFails()
{
    f->checkBox(u"showStartBoxCheck"_s)->click();
    // The recording launcher now reports failure but still notes the attempt, so one start and one
    // message are both expected.
    f->test.processes.result = false;
    f->button(u"startGameButton"_s)->click();
    QCOMPARE(started().size(), 1);
    QCOMPARE(f->test.dialogs.shown.size(), 1);
    QCOMPARE(f->test.dialogs.shown[0].text,
             u"Quake could not be started from '"_s + quakeDirText() + u"q95.bat'."_s);
}

void TestLaunch::boxGoesWithTheMainWindow()
{
    f->button(u"startGameButton"_s)->click();
    QPointer<StartGameDialog> opened = box();
    QVERIFY(opened);
    // Only the window is destroyed; the rest of the fixture stays until cleanup.
    f->window.reset();
    // Checked at once, without waiting: the box must go together with the window, not later in the
    // event loop.
    QVERIFY(!opened);
}

QTEST_MAIN(TestLaunch)
#include "test_launch.moc"
