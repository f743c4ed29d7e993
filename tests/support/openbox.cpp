#include "openbox.h"

#include "join/x11/x11gamewindow.h"

#include <QProcess>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

Openbox::Openbox() = default;

Openbox::~Openbox()
{
    stop();
}

QString Openbox::xTool(const QString &program, const QStringList &args)
{
    QProcess tool;
    tool.start(program, args);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

bool Openbox::start(X11GameWindow &game)
{
    // openbox now and then fails to open the display: it then ends at once.
    for (int attempt = 0; attempt < 3 && !game.hasWindowManager(); ++attempt) {
        stop();
        m_process = std::make_unique<QProcess>();
        m_process->start(u"openbox"_s, {u"--sm-disable"_s});
        if (!m_process->waitForStarted())
            return false;
        // The loop's condition tells whether it came up.
        static_cast<void>(QTest::qWaitFor(
            [&] { return game.hasWindowManager() || m_process->state() != QProcess::Running; },
            10000));
    }
    if (!game.hasWindowManager())
        return false;
    // openbox announces itself before its event loop runs, and a window
    // mapped in between can wait unmanaged until its next event. It fills
    // up a short list of desktop names once the loop runs.
    return QTest::qWaitFor(
        [] {
            xTool(u"xprop"_s, {u"-root"_s, u"-f"_s, u"_NET_DESKTOP_NAMES"_s, u"8u"_s, u"-set"_s,
                               u"_NET_DESKTOP_NAMES"_s, u"desktop 1"_s});
            QTest::qWait(20);
            return xTool(u"xprop"_s, {u"-root"_s, u"_NET_DESKTOP_NAMES"_s})
                .contains(u"desktop 2"_s);
        },
        10000);
}

void Openbox::stop()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
}
