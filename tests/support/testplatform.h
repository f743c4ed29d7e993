#pragma once

#include "join/gamelink.h"
#include "join/gamewindow.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/platform.h"
#include "platform/processlauncher.h"
#include "platform/settingsstore.h"
#include "testdata.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// An event pump whose sleeps are instant: time is counted, not spent.
// A hook can run at every yield, to act in the middle of a long operation.
// A wait for a signal runs the event loop for real and counts as a yield
// (the hook runs) each time events have been handled, at least every
// millisecond.
class TestPump final : public EventPump
{
public:
    void yield() override;
    void sleep(int ms) override;

    std::function<void()> onYield;
    qint64 sleptMs = 0;
    int yields = 0;
    int sleeps = 0;
    int waits = 0;
    // When above 0, a sleep of ms blocks for ms / realTimeDivisor for real,
    // so that other processes (a list server, a ping script) get time.
    int realTimeDivisor = 0;

protected:
    bool waitUntilWoken(WaitWake &wake, int ms) override;

private:
    void runHook();

    bool m_inHook = false;
};

// Message boxes that are answered at once and remembered.
class RecordingDialogs final : public Dialogs
{
public:
    struct Shown
    {
        QString title;
        QString text;
        Icon icon;
    };
    void message(const QString &title, const QString &text, Icon icon) override;
    // Recorded like a message; answered with nextAnswer.
    bool question(const QString &title, const QString &text) override;
    // Recorded like a message; answered with the first of passwords, which
    // is taken off (none left: cancelled).
    bool askPassword(const QString &title, const QString &text, QString &password) override;

    QList<Shown> shown;
    bool nextAnswer = false;
    QStringList passwords;
    std::function<void(const Shown &)> onMessage;
};

// A child that runs until it is killed or told to end.
class FakeChild final : public ChildProcess
{
public:
    bool isRunning() const override { return m_running; }
    void kill() override;
    // The child ends by itself.
    void end();
    int kills = 0;

private:
    bool m_running = true;
};

// Remembers every start; runs the program for real when asked to.
class RecordingLauncher final : public ProcessLauncher
{
public:
    struct Started
    {
        QString program;
        QStringList args;
        QString workingDirectory;
        Window window;
        bool child = false;       // started by startChild
        QPointer<FakeChild> fake; // the stand-in child, when not run for real
    };
    bool startDetached(const QString &program, const QStringList &args,
                       const QString &workingDirectory, Window window,
                       qint64 *pid = nullptr) override;
    std::unique_ptr<ChildProcess> startChild(const QString &program, const QStringList &args,
                                             const QString &workingDirectory) override;

    QList<Started> started;
    // The process id a start not run for real reports: this for the first
    // start, one more for each start after it.
    static constexpr qint64 kFirstFakePid = 1000;
    bool runForReal = false;
    bool result = true; // what a start reports when not run for real
};

// The real settings store, in a temporary folder of its own, remembering
// the order of writes as "section/key".
class TestSettings final : public SettingsStore
{
public:
    TestSettings();
    QString read(const QString &section, const QString &key,
                 const QString &defaultValue) const override;
    void write(const QString &section, const QString &key, const QString &value) override;
    bool sync() override;

    QString folder() const { return m_dir.path(); }
    QString fileName() const { return m_store->fileName(); }
    // A fresh store over the same file, as the next start of the program sees it.
    void reopen();

    QStringList writes;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QtSettingsStore> m_store;
};

// The game's window as a record of what was asked of it; the clipboard is
// the real one.
class RecordingGameWindow final : public GameWindow
{
public:
    void clearClipboard() override;
    void setClipboardText(const QString &text) override;
    bool activate(const QString &title, const QSet<qint64> &gameStarts) override;
    void sendKeys(const QString &keys) override;
    bool activateClient() override;
    bool typeConsoleLine(const QString &line) override;

    // "activate <title>", "keys <keys>", "activateClient" and
    // "type <line>", in order.
    QStringList calls;
    // The game's processes the last activate() was given.
    QSet<qint64> gameStarts;
    bool windowExists = true;
    bool clientExists = false;
    std::function<void(const QString &keys)> onKeys;
};

// Every seam with its test double.
struct TestPlatform
{
    TestPump pump;
    RecordingDialogs dialogs;
    RecordingLauncher processes;
    TestSettings settings;
    RecordingGameWindow game;
    // The folder for the game's command pipe: never a real game's.
    QTemporaryDir pipeFolder;
    // The way into the game, over the recording window and that folder.
    GameLink link{&pump, &game, pipeFolder.path()};
    // The qping.bat "installed with the program"; none unless a test sets it.
    QString installedPingScript;
    // The page fetcher built with the program: the tests' own folder has
    // none beside them.
    QString pageFetcher = QStringLiteral(DRAVIMOR_PAGE_FETCHER);

    Platform platform();
    // The platform of a window that reaches a real game, started by the
    // test, through the game's own command pipe alone (no window to paste
    // or type into), in real time.
    Platform realPipePlatform();

private:
    std::unique_ptr<GameLink> m_realPipe;
};

// A temporary AppDir with small helpers for its files.
class TempAppDir
{
public:
    TempAppDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir m_dir;
};
