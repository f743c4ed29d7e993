#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Dravimor, the program itself, run as a user runs it but in folders of
// the test: settings, runtime (mode 0700), data, the working folder and a
// bin folder first on PATH, all in one temporary home. The settings send
// the first update to a list host nobody answers, so it ends at once.
class DravimorHome
{
public:
    static QString program();

    DravimorHome();
    // Empty when the folders are in place, else what went wrong.
    QString error() const { return m_error; }
    QString filePath(const QString &name) const { return m_home.filePath(name); }
    QString runtimeFolder() const { return filePath(QStringLiteral("runtime")); }

    // No display at all: neither DISPLAY nor WAYLAND_DISPLAY, and Qt's
    // offscreen platform.
    QProcessEnvironment environment() const;
    // The program with these arguments and environment under `timeout`
    // (seconds), its output passed on to the test's.
    static std::unique_ptr<QProcess> start(const QStringList &args, const QProcessEnvironment &env,
                                           const QString &workingFolder, int seconds);
    std::unique_ptr<QProcess> start(const QStringList &args, int seconds) const
    {
        return start(args, environment(), filePath(QStringLiteral("app")), seconds);
    }
    // SIGTERM (timeout passes it on; a SIGKILL would end only timeout and
    // leave its child running), then SIGKILL after a while.
    static void stop(QProcess &process);

private:
    QTemporaryDir m_home;
    QString m_error;
};
