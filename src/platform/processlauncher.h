#pragma once

#include <QString>
#include <QStringList>

// Starting a program without waiting for it. Arguments go to the program
// as a list: no shell ever reads them.
class ProcessLauncher
{
public:
    enum class Window { Hidden, Normal };

    virtual ~ProcessLauncher() = default;
    // Starts program with args in workingDirectory and returns at once;
    // false when it could not be started.
    virtual bool startDetached(const QString &program, const QStringList &args,
                               const QString &workingDirectory, Window window) = 0;
};

class SystemLauncher final : public ProcessLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &args,
                       const QString &workingDirectory, Window window) override;
};
