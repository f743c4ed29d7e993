#pragma once

class Dialogs;
class EventPump;

// The platform services the window works through. The program fills it
// with the real ones (SystemPlatform); tests with their doubles. Nothing
// here is owned.
struct Platform
{
    EventPump *pump = nullptr;
    Dialogs *dialogs = nullptr;
};
