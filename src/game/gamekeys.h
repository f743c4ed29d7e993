#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// What may be sent to the running game's console.
namespace GameKeys {

// Whether the text may follow "connect " in the game's console: a host
// name or IP address, optionally with ":" and a port of 1 to 65535.
// The console runs what follows a ";" as a further command, so anything
// with blanks, quotes, separators or control characters is refused.
bool isServerAddress(const QString &address);

// The console command that joins the server: "connect " + address + CR.
QString connectCommand(const QString &address);

} // namespace GameKeys
