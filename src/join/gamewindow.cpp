/*
 * Gives the answers of a desktop without reachable windows; only typeConsoleLines does work,
 * through the virtual typeConsoleLine that a backend may replace.
 */
#include "join/gamewindow.h"

#include "join/gameclients.h"

void GameWindow::clearClipboard() {}

void GameWindow::setClipboardText(const QString &) {}

bool GameWindow::activate(const QString &, const QSet<qint64> &)
{
    return false;
}

void GameWindow::sendKeys(const QString &) {}

bool GameWindow::activateClient()
{
    return false;
}

bool GameWindow::typeConsoleLine(const QString &)
{
    return false;
}

bool GameWindow::typeConsoleLines(const QStringList &lines)
{
    if (lines.isEmpty())
        return false;
    // All lines are checked before the first is typed, so a bad last line cannot leave a join half
    // entered.
    for (const QString &line : lines) {
        if (!GameClients::isTypeable(line))
            return false;
    }
    for (const QString &line : lines) {
        if (!typeConsoleLine(line))
            return false;
    }
    return true;
}
