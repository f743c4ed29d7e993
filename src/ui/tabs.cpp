// Which buttons a tab page leaves usable.
#include "ui/quake.h"

#include "ui/tabcontrol.h"

#include <QPushButton>

void Quake::maintab_Click()
{
    switch (maintab->currentIndex()) {
    case 1: // User Servers: nothing to ping all or sort
        pingall->setEnabled(false);
        sort_button->setEnabled(false);
        break;
    case 2: // Recent: Ping All pings the five recent servers
        pingall->setEnabled(true);
        sort_button->setEnabled(false);
        RefreshRecentTab();
        break;
    default:
        pingall->setEnabled(true);
        sort_button->setEnabled(true);
        break;
    }
}
