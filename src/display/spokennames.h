#pragma once

#include <QByteArray>
#include <QString>

// What a screen reader says for the controls of a server's row: the
// control's action and the server it belongs to, since a row of buttons
// all named "Ping" tells a listener nothing.
namespace SpokenNames {

// The server as a listener knows it: its name, else its address; empty
// when the row shows no server.
QString server(const QString &name, const QString &address);

// "<action> <server>", with ": <value>" when there is a value:
// "Ping time of Slipgate Central: 12ms". Without a server the action
// stands alone.
QString forServer(const QString &action, const QString &server, const QString &value = {});

// A ping text as words: empty reads "not measured", "***" "measuring",
// anything else as it is.
QString pingTime(QByteArrayView pingText);

// The players box "3/24" as "3 of 24"; a missing side reads "unknown",
// and so do both missing.
QString players(QByteArrayView users, QByteArrayView maxUsers);

} // namespace SpokenNames
