/*
 * Test doubles for the platform services: they record what the code under test asks for, answer
 * from fields the test sets, and call hooks so that a test can act in the middle of an operation.
 * TestPlatform ties them together as one Platform, while TestSettings and TempAppDir keep real
 * files in temporary places.
 */
#include "testplatform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QtTest>

void TestPump::yield()
{
    ++yields;
    QCoreApplication::processEvents();
    runHook();
}

void TestPump::runHook()
{
    // The hook may itself run code that yields; m_inHook keeps it from being entered again from
    // within.
    if (onYield && !m_inHook) {
        m_inHook = true;
        onYield();
        m_inHook = false;
    }
}

// A negative ms waits without limit, and 0 only reports whether wake is already woken.
bool TestPump::waitUntilWoken(WaitWake &wake, int ms)
{
    ++waits;
    QElapsedTimer clock;
    clock.start();
    // The beat keeps the hook running while nothing else happens.
    QTimer beat;
    // Without the beat, WaitForMoreEvents could block past the time limit when no other event
    // comes.
    beat.start(1);
    while (!wake.isWoken() && (ms < 0 || clock.elapsed() < ms)) {
        ++yields;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        runHook();
    }
    return wake.isWoken();
}

void TestPump::sleep(int ms)
{
    ++sleeps;
    sleptMs += ms;
    // A divisor of 0 only counts the sleep. Otherwise it is shortened but lasts at least 1 ms: 50
    // ms with divisor 100 would come to 0 and becomes 1.
    if (realTimeDivisor > 0 && ms > 0)
        QThread::msleep(static_cast<unsigned long>(qMax(1, ms / realTimeDivisor)));
}

void RecordingDialogs::message(const QString &title, const QString &text, Icon icon)
{
    shown.append({title, text, icon});
    if (onMessage)
        onMessage(shown.back());
}

bool RecordingDialogs::question(const QString &title, const QString &text)
{
    // Recorded like a message, so onMessage runs before nextAnswer is read and can still set the
    // answer.
    message(title, text, Icon::None);
    return nextAnswer;
}

bool RecordingDialogs::askPassword(const QString &title, const QString &text, QString &password)
{
    message(title, text, Icon::None);
    // Each prompt uses up one prepared password; with none left it counts as cancelled and
    // password stays as it was.
    if (passwords.isEmpty())
        return false;
    password = passwords.takeFirst();
    return true;
}

bool RecordingLauncher::startDetached(const QString &program, const QStringList &args,
                                      const QString &workingDirectory, Window window, qint64 *pid)
{
    started.append({program, args, workingDirectory, window, false, nullptr});
    if (runForReal)
        return SystemLauncher().startDetached(program, args, workingDirectory, window, pid);
    // The new entry is already in started, so the first launch gets kFirstFakePid itself and the
    // third kFirstFakePid + 2. Children started through startChild() count in the same list.
    if (pid && result)
        *pid = kFirstFakePid + started.size() - 1;
    return result;
}

void FakeChild::kill()
{
    ++kills;
    if (m_running) {
        // Cleared before the signal, so a slot that calls kill() or end() again does not emit
        // finished() twice. kills counts calls on an ended child too.
        m_running = false;
        emit finished();
    }
}

void FakeChild::end()
{
    if (m_running) {
        m_running = false;
        emit finished();
    }
}

std::unique_ptr<ChildProcess> RecordingLauncher::startChild(const QString &program,
                                                            const QStringList &args,
                                                            const QString &workingDirectory)
{
    Started s{program, args, workingDirectory, Window::Hidden, true, nullptr};
    if (runForReal) {
        started.append(s);
        return SystemLauncher().startChild(program, args, workingDirectory);
    }
    if (!result) {
        started.append(s);
        return nullptr;
    }
    auto child = std::make_unique<FakeChild>();
    // The caller owns the child; the record only refers to it. This has to be set before append,
    // which stores a copy.
    s.fake = child.get();
    started.append(s);
    return child;
}

void RecordingGameWindow::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void RecordingGameWindow::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

bool RecordingGameWindow::activate(const QString &title, const QSet<qint64> &starts)
{
    calls.append(QStringLiteral("activate ") + title);
    gameStarts = starts;
    return windowExists;
}

void RecordingGameWindow::sendKeys(const QString &keys)
{
    calls.append(QStringLiteral("keys ") + keys);
    if (onKeys)
        onKeys(keys);
}

bool RecordingGameWindow::activateClient()
{
    calls.append(QStringLiteral("activateClient"));
    return clientExists;
}

bool RecordingGameWindow::typeConsoleLine(const QString &line)
{
    calls.append(QStringLiteral("type ") + line);
    return true;
}

TestSettings::TestSettings()
{
    reopen();
}

void TestSettings::reopen()
{
    m_store.reset();
    // setPath only affects QSettings objects made after it, so it comes before the new store and
    // keeps the test out of the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    m_store = std::make_unique<QtSettingsStore>();
}

QString TestSettings::read(const QString &section, const QString &key,
                           const QString &defaultValue) const
{
    return m_store->read(section, key, defaultValue);
}

void TestSettings::write(const QString &section, const QString &key, const QString &value)
{
    writes.append(section + u'/' + key);
    m_store->write(section, key, value);
}

bool TestSettings::sync()
{
    return m_store->sync();
}

Platform TestPlatform::platform()
{
    // The Platform points into this object and must not outlive it.
    Platform p;
    p.pump = &pump;
    p.dialogs = &dialogs;
    p.processes = &processes;
    p.settings = &settings;
    p.gameLink = &link;
    p.installedPingScript = installedPingScript;
    p.pageFetcher = pageFetcher;
    return p;
}

Platform TestPlatform::realPipePlatform()
{
    // Sleeps now last their full time, and the recording game window reports neither game nor
    // client. These fields are shared, so a Platform handed out earlier sees the change too.
    pump.realTimeDivisor = 1;
    game.windowExists = false;
    game.clientExists = false;
    // Made once; later calls share the same link.
    if (!m_realPipe)
        m_realPipe = std::make_unique<GameLink>(&pump, &game);
    Platform p = platform();
    p.gameLink = m_realPipe.get();
    return p;
}

TempAppDir::TempAppDir()
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary AppDir");
}

void TempAppDir::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write a test file");
}

QByteArray TempAppDir::read(const QString &name) const
{
    QFile f(file(name));
    // A file that cannot be opened reads as empty; exists() tells the two apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TempAppDir::exists(const QString &name) const
{
    return QFile::exists(file(name));
}
