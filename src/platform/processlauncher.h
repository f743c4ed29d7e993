#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// A started child program. It leads a process group of its own, so that
// killing it ends everything it started too; letting go of the handle
// kills a child that still runs.
class ChildProcess : public QObject
{
    Q_OBJECT
public:
    virtual bool isRunning() const = 0;
    // Ends the child and its group at once; finished() follows when it ran.
    virtual void kill() = 0;
    // What the child wrote on its standard output, for a child started to
    // be heard (SystemLauncher::startHeard); empty for any other.
    virtual QByteArray output() const { return {}; }

signals:
    // The child ended, by itself or killed.
    void finished();
};

// Starting programs. Arguments go to the program as a list: no shell ever
// reads them.
class ProcessLauncher
{
public:
    enum class Window
    {
        Hidden,
        Normal
    };

    virtual ~ProcessLauncher() = default;
    // Starts program with args in workingDirectory and returns at once;
    // false when it could not be started. The program runs on by itself,
    // leading a session of its own; pid, when given, gets its process id.
    virtual bool startDetached(const QString &program, const QStringList &args,
                               const QString &workingDirectory, Window window,
                               qint64 *pid = nullptr) = 0;
    // Starts program as a child whose end is watched; null when it could
    // not be started.
    virtual std::unique_ptr<ChildProcess> startChild(const QString &program,
                                                     const QStringList &args,
                                                     const QString &workingDirectory) = 0;
};

class SystemLauncher final : public ProcessLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &args,
                       const QString &workingDirectory, Window window,
                       qint64 *pid = nullptr) override;
    std::unique_ptr<ChildProcess> startChild(const QString &program, const QStringList &args,
                                             const QString &workingDirectory) override;
    // Starts program as a child whose standard output is kept (output()),
    // up to outputCap bytes: a child that says more is killed. Its standard
    // error is this program's own. Not a seam: for a companion program of
    // ours that tests run for real.
    static std::unique_ptr<ChildProcess> startHeard(const QString &program, const QStringList &args,
                                                    const QString &workingDirectory,
                                                    qsizetype outputCap);
};
