#include "platform/gamewindow.h"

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
