#pragma once

#include <QString>

struct Platform;

// The help text and the about box.
namespace HelpAbout {

// Opens dravimor.txt of appDir with the desktop's text viewer; a message
// box says when it is missing or nothing could show it.
void showHelp(const Platform &platform, const QString &appDir);
void showAbout(const Platform &platform);

} // namespace HelpAbout
