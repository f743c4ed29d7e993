#pragma once

#include <QString>

class Dialogs;
class EventPump;
class GameWindow;
class ProcessLauncher;
class SettingsStore;

// The platform services the window works through. The program fills it
// with the real ones; tests with their doubles. Nothing here is owned.
struct Platform
{
    EventPump *pump = nullptr;
    Dialogs *dialogs = nullptr;
    ProcessLauncher *processes = nullptr;
    SettingsStore *settings = nullptr;
    GameWindow *game = nullptr;
    // Where a running ezQuake keeps its command pipe.
    QString commandPipeFolder = QStringLiteral("/tmp");
    // The qping.bat installed with the program: it runs when AppDir's may
    // not. Empty when there is none.
    QString installedPingScript;
};
