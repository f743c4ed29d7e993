#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class SettingsStore;

// What the user asked to be told of on a server.
enum class AlertKind : quint8
{
    MatchStarts,   // KTX's status leaves Standby for Countdown or "N min left"
    SlotFree,      // a player's place is free
    OneMoreNeeded, // a team game waits for one more player
    FriendJoins,   // a friend of the Friends list comes onto the server
};

// One alert: a kind on a QuakeWorld server. A server has at most one
// alert of each kind.
struct Alert
{
    AlertKind kind = AlertKind::SlotFree;
    QByteArray address; // as the list holds it; always one that can be asked
    QString serverName; // readable, as the list named it when the alert was set

    bool sameAs(const Alert &other) const { return kind == other.kind && address == other.address; }
    friend bool operator==(const Alert &, const Alert &) = default;
};

namespace Alerts {

inline constexpr int kMaxAlerts = 20;
// A server that leaves this many asks in a row unanswered ends its alerts.
inline constexpr int kSilentTriesToEnd = 3;
// A kept server name is cut to this many characters.
inline constexpr qsizetype kMaxNameLength = 64;

// Every kind, in the order menus offer them.
QList<AlertKind> kinds();
// What the alert waits for: "a match starts", "a slot is free", "one
// more player is needed", "a friend joins".
QString whenText(AlertKind kind);
// The server as the user reads it: its name, else its address.
QString serverText(const Alert &alert);
// A server's name as alerts and the wait keep it: one line of printable
// text, at most kMaxNameLength characters.
QString keptName(const QString &name);

// Section "Alerts" of the settings: "count" and "alert0" onwards, each
// "KIND ADDRESS NAME" ("match 127.0.0.1:27500 Slipgate Central"). A line
// that does not read (an unknown kind, an address that cannot be asked),
// a repeat and anything past kMaxAlerts are dropped.
QString settingText(const Alert &alert);
std::optional<Alert> fromSettingText(const QString &text);
QList<Alert> readAlerts(const SettingsStore &store);
void writeAlerts(SettingsStore &store, const QList<Alert> &alerts);

} // namespace Alerts
