/*
 * Supplies the base behaviour of a game window: the clipboard goes through Qt, while finding and
 * typing into a client report failure until a subclass overrides them.
 */
#include "platform/gamewindow.h"

#include "platform/gameclients.h"

#include <QClipboard>
#include <QGuiApplication>

void GameWindow::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

void GameWindow::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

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
    // Every line is checked before the first is typed, so a bad third line does not leave two
    // already sent.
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
