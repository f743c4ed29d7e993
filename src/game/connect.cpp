// Making the running game join a server: the console command goes onto
// the clipboard and the game pastes it through its window menu.
#include "game/gamekeys.h"
#include "game/recentlist.h"
#include "platform/dialogs.h"
#include "platform/eventpump.h"
#include "platform/gamewindow.h"
#include "ui/controls.h"
#include "ui/quake.h"
#include "ui/tabcontrol.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kServersTab = 0;
constexpr int kUserServersTab = 1;
constexpr int kRecentTab = 2;
const QString kNotFound = u"Server not Found"_s;

// The address that the pressed Connect button stands for: the selected
// tab tells which control array holds it; none for a button that is not there.
std::optional<QString> shownAddress(const Quake &w, int tab, int index)
{
    if (tab == kServersTab && index >= 0 && index < w.rows.size())
        return w.rows[index].address->text();
    if (tab == kRecentTab && index >= 0 && index < 5)
        return w.recent[index].raddress->text();
    if (tab == kUserServersTab && index >= 0 && index < 4)
        return w.user[index].uaddress->text();
    return std::nullopt;
}
} // namespace

void Quake::connect_Click(int index)
{
    // The list's Connect buttons stay enabled during a Ping All; the
    // progress bar tells that one runs.
    if (!pingprogress->isHidden())
        return;
    const int tab = maintab->currentIndex();
    const std::optional<QString> shown = shownAddress(*this, tab, index);
    if (!shown)
        return;
    const QString address = *shown;

    // The game's console runs what follows a ";" as a command of its own:
    // only a plain address is ever pasted.
    if (!GameKeys::isServerAddress(address)) {
        m_platform.dialogs->message(
            u"Dravimor"_s,
            u"This is not a server address, so it was not sent to Quake. Enter a host name or "
            u"IP address, optionally followed by a colon and the port (such as 127.0.0.1:26000)."_s);
        return;
    }

    GameWindow *game = m_platform.game;
    if (game) {
        game->clearClipboard();
        game->setClipboardText(GameKeys::connectCommand(address));
    }
    if (tab != kUserServersTab)
        AddRecent(address);

    if (!game || !game->activate(u"quake"_s)) {
        RefreshRecentTab();
        m_platform.dialogs->message(
            u"Dravimor"_s,
            u"No running Quake window was found. Start Quake with the \"Quake!\" button, bring "
            u"down its console, then press Connect again."_s);
        return;
    }
    game->sendKeys(u"% ep"_s);
    m_platform.pump->yield();
    game->sendKeys(u"% r"_s);
    RefreshRecentTab();
}

void Quake::AddRecent(const QString &address)
{
    Recent::push(RecentList, address);
}

void Quake::uconnect_Click(int index)
{
    connect_Click(index);
}

void Quake::rconnect_Click(int index)
{
    if (index < 0 || index >= 5 || Controls::captionText(recent[index].rconnect) == kNotFound)
        return;
    connect_Click(index);
}
