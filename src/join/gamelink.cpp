#include "join/gamelink.h"

#include "join/commandpipe.h"
#include "join/gameprocess.h"
#include "join/gamewindow.h"
#include "join/joinlines.h"
#include "platform/eventpump.h"

using namespace Qt::Literals::StringLiterals;

GameLink::GameLink(EventPump *pump, GameWindow *desktop, const QString &pipeFolder)
    : m_pump(pump), m_desktop(desktop), m_pipeFolder(pipeFolder)
{
}

QString GameLink::defaultPipeFolder()
{
    return u"/tmp"_s;
}

JoinWay GameLink::reach(const JoinRequest &request)
{
    if (paste(request))
        return JoinWay::Paste;
    if (writeToPipe(request))
        return JoinWay::Pipe;
    return type(request);
}

void GameLink::noteGameStarted(qint64 pid)
{
    m_gameStarts.unite(GameProcess::marksOfStart(pid));
}

// The console window takes the line through its window menu, from the
// clipboard: never a password, which other programs could read there, nor
// a route through proxies, which takes a line of its own. The clipboard
// is the user's until the game's own window has the focus.
bool GameLink::paste(const JoinRequest &request)
{
    const bool route = request.proxies && !request.proxies->isEmpty();
    if (!m_desktop || !request.password.isEmpty() || route)
        return false;
    if (!m_desktop->activate(u"quake"_s, m_gameStarts))
        return false;
    m_desktop->clearClipboard();
    m_desktop->setClipboardText(JoinLines::joinCommand(request) + u'\r');
    m_desktop->sendKeys(u"% ep"_s);
    m_pump->yield();
    m_desktop->sendKeys(u"% r"_s);
    return true;
}

bool GameLink::writeToPipe(const JoinRequest &request)
{
    const QStringList lines = JoinLines::consoleLines(request);
    return CommandPipe::sendLines(lines, m_pipeFolder) == CommandPipe::Result::Written;
}

JoinWay GameLink::type(const JoinRequest &request)
{
    if (!m_desktop || !m_desktop->activateClient())
        return JoinWay::None;
    return m_desktop->typeConsoleLines(JoinLines::consoleLines(request)) ? JoinWay::Typing
                                                                         : JoinWay::Untypeable;
}
