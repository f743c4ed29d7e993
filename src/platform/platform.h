#pragma once

class Dialogs;
class EventPump;
class GameLink;
class ProcessLauncher;
class SettingsStore;

// The services the window works through. The program fills it with the
// real ones; tests with their doubles. Nothing here is owned.
struct Platform
{
    EventPump *pump = nullptr;
    Dialogs *dialogs = nullptr;
    ProcessLauncher *processes = nullptr;
    SettingsStore *settings = nullptr;
    // The way into a running game (src/join), with the desktop backend
    // main() picked.
    GameLink *gameLink = nullptr;
    // The qping.bat installed with the program: it runs when AppDir's may
    // not. Empty when there is none.
    QString installedPingScript;
    // The page fetcher (dravimor-fetch) the list updates run; empty: the
    // one beside the program.
    QString pageFetcher;
};
