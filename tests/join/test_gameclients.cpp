// Which windows are game clients, and which console lines can be typed.
#include "join/gameclients.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;
using GameClients::WindowInfo;

class TestGameClients : public QObject
{
    Q_OBJECT
private slots:
    void knownClient_data();
    void knownClient();
    void pickClient_data();
    void pickClient();
    void pickPasteWindow_data();
    void pickPasteWindow();
    void typeable_data();
    void typeable();
};

void TestGameClients::knownClient_data()
{
    QTest::addColumn<QString>("resName");
    QTest::addColumn<QString>("resClass");
    QTest::addColumn<bool>("known");
    // Resource name and class are given apart because either one is enough: the next two rows
    // leave one of them empty.
    QTest::newRow("ezquake") << u"ezquake"_s << u"ezquake"_s << true;
    QTest::newRow("class only, other case") << QString() << u"EzQuake"_s << true;
    QTest::newRow("name only") << u"quakespasm"_s << QString() << true;
    // A known name may go on after a - or _, whatever follows, so builds need no entries of their
    // own.
    QTest::newRow("build variant with -") << u"darkplaces-sdl"_s << u"Darkplaces-sdl"_s << true;
    QTest::newRow("build variant with _") << u"fteqw_gl"_s << QString() << true;
    QTest::newRow("binary with platform") << u"ezquake-linux-x86_64"_s << QString() << true;
    QTest::newRow("fodquake") << u"fodquake"_s << u"Fodquake"_s << true;
    // The known name is only the start of a longer word here; without a separator after it, it
    // must not match.
    QTest::newRow("longer word") << u"ezquakers"_s << u"Ezquakers"_s << false;
    // A separator before the name does not help: the match has to begin at the first character.
    QTest::newRow("name inside") << u"not-ezquake"_s << QString() << false;
    QTest::newRow("stand-in") << u"fakequake"_s << u"Fakequake"_s << false;
    QTest::newRow("quake alone") << u"quake"_s << u"Quake"_s << false;
    QTest::newRow("no class") << QString() << QString() << false;
}

void TestGameClients::knownClient()
{
    QFETCH(QString, resName);
    QFETCH(QString, resClass);
    QFETCH(bool, known);
    QCOMPARE(GameClients::isKnownClient(resName, resClass), known);
}

void TestGameClients::pickClient_data()
{
    QTest::addColumn<QList<WindowInfo>>("windows");
    QTest::addColumn<int>("picked");
    // The fields are title, resource name, resource class and process id. This window has the
    // game's title but a terminal's class, so a pick that looked at titles would wrongly take it.
    const WindowInfo term{u"quake"_s, u"xterm"_s, u"XTerm"_s, 10};
    const WindowInfo ez{u"ezQuake"_s, u"ezquake"_s, u"ezquake"_s, 11};
    const WindowInfo dp{u"Darkplaces"_s, u"darkplaces-glx"_s, u"Darkplaces-glx"_s, 12};
    QTest::newRow("none") << QList<WindowInfo>{} << -1;
    QTest::newRow("title alone does not count") << QList<WindowInfo>{term} << -1;
    // The result is an index into the list, which runs from the topmost window down, and -1 when
    // there is no client. Here the terminal at 0 is passed over and the client at 1 is picked.
    QTest::newRow("the client below another window") << QList<WindowInfo>{term, ez} << 1;
    QTest::newRow("the topmost of two clients") << QList<WindowInfo>{dp, term, ez} << 0;
}

void TestGameClients::pickClient()
{
    QFETCH(QList<WindowInfo>, windows);
    QFETCH(int, picked);
    // QCOMPARE wants the same type on both sides, hence the cast of the int column to the
    // qsizetype that is returned.
    QCOMPARE(GameClients::pickClient(windows), qsizetype(picked));
}

// Titles topmost first; the windows whose process is the game's are
// those of processes 1 and 2.
void TestGameClients::pickPasteWindow_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<qint64>>("pids");
    QTest::addColumn<int>("expected");
    const QList<qint64> game{1, 2};
    QTest::newRow("the game's window") << QStringList{u"xterm"_s, u"quake"_s} << game << 1;
    QTest::newRow("any letter case") << QStringList{u"QUAKE"_s} << game << 0;
    QTest::newRow("the topmost of the game's") << QStringList{u"Quake"_s, u"quake"_s} << game << 0;
    // The title has to match as a whole, apart from letter case. Both windows belong to the game
    // by their processes, so only their titles rule them out.
    QTest::newRow("a longer title is not the game's console")
        << QStringList{u"Quake 1.06"_s, u"quake - console"_s} << game << -1;
    QTest::newRow("quake inside a title is not enough")
        << QStringList{u"About quake"_s, u"Dravimor"_s} << game << -1;
    // Both titles match, but process 7 is not the game's, so the search must go on past index 0 to
    // process 2 at index 1.
    QTest::newRow("a terminal titled quake above the game's window")
        << QStringList{u"quake"_s, u"quake"_s} << QList<qint64>{7, 2} << 1;
    QTest::newRow("a file manager on the folder quake, no game")
        << QStringList{u"quake"_s} << QList<qint64>{7} << -1;
    // Process id 0 stands for a window that gives none; a matching title cannot make up for that.
    QTest::newRow("a window that names no process")
        << QStringList{u"quake"_s} << QList<qint64>{0} << -1;
    QTest::newRow("no windows") << QStringList() << QList<qint64>() << -1;
}

void TestGameClients::pickPasteWindow()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<qint64>, pids);
    QFETCH(int, expected);
    QList<WindowInfo> windows;
    for (qsizetype i = 0; i < titles.size(); ++i)
        windows.append({titles[i], u"x"_s, u"X"_s, pids.value(i)});
    const auto isGame = [](qint64 pid) { return pid == 1 || pid == 2; };
    QCOMPARE(int(GameClients::pickPasteWindow(windows, u"quake"_s, isGame)), expected);
}

void TestGameClients::typeable_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("typeable");
    QTest::newRow("connect") << u"connect 127.0.0.1:27500"_s << true;
    // Digits and letters are represented by the ends of their ranges, 0 and 9, A and Z, a and z,
    // where a wrong limit would show.
    QTest::newRow("every printable but the console keys")
        << u" !\"#$%&'()*+,-./09:;<=>?@AZ[\\]^_az{|}"_s << true;
    QTest::newRow("empty") << QString() << true;
    // A newline ends a console line, so the rest would run as a command of its own.
    QTest::newRow("newline") << u"connect a\nquit"_s << false;
    QTest::newRow("carriage return") << u"connect a\r"_s << false;
    QTest::newRow("tab") << u"connect\ta"_s << false;
    // 0x7f comes right after the tilde, the last printable ASCII character, so a check for codes
    // below 128 alone would let it through.
    QTest::newRow("delete") << u"connect a\x7f"_s << false;
    QTest::newRow("escape") << u"\x1b"_s << false;
    QTest::newRow("grave closes the console") << u"connect a`quit"_s << false;
    QTest::newRow("tilde closes the console") << u"connect ~"_s << false;
    QTest::newRow("not ASCII") << u"connect caf\u00e9"_s << false;
}

void TestGameClients::typeable()
{
    QFETCH(QString, line);
    QFETCH(bool, typeable);
    QCOMPARE(GameClients::isTypeable(line), typeable);
}

QTEST_GUILESS_MAIN(TestGameClients)
#include "test_gameclients.moc"
