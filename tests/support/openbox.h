#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QProcess;
class X11GameWindow;

// openbox on the test's X server, for tests that run with a window
// manager; stopped when the object goes.
class Openbox
{
public:
    Openbox();
    ~Openbox();
    Openbox(const Openbox &) = delete;
    Openbox &operator=(const Openbox &) = delete;

    // Starts it and waits until it manages new windows; false if it does
    // not come up.
    bool start(X11GameWindow &game);
    void stop();

    // What an X utility (xprop, xwininfo) prints.
    static QString xTool(const QString &program, const QStringList &args);

private:
    std::unique_ptr<QProcess> m_process;
};
