#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <utility>

// One client on a server, its texts in Quake's character set.
struct ClientInfo
{
    QByteArray name; // a spectator's "\s\" prefix taken off
    QByteArray skin;
    QByteArray team;
    int userid = 0;
    int frags = 0;
    int minutes = 0; // time on the server
    int ping = 0;
    int topColour = 0;
    int bottomColour = 0;
    bool spectator = false;

    friend bool operator==(const ClientInfo &, const ClientInfo &) = default;
};

// Everything a server tells of itself: its rules (server info keys and
// values, in the order sent) and its clients.
struct ServerDetails
{
    QList<std::pair<QByteArray, QByteArray>> rules;
    QList<ClientInfo> clients;

    // The value of a rule; empty when absent.
    QByteArray rule(QByteArrayView key) const;
    bool hasRule(QByteArrayView key) const;
    // A rule's leading integer ("-12abc" reads -12); fallback when absent
    // or not a number.
    int ruleNumber(QByteArrayView key, int fallback = 0) const;
    // Who needs a password to join (the needpass rule): bit 1 players,
    // bit 2 spectators.
    int needPass() const { return ruleNumber("needpass") & 3; }

    int playerCount() const;
    int spectatorCount() const;

    friend bool operator==(const ServerDetails &, const ServerDetails &) = default;
};

// Bounds on what a reply may make us keep; past them a rule or client is
// dropped, a text cut.
namespace DetailsLimits {
inline constexpr int kMaxClients = 64;
inline constexpr int kMaxRules = 128;
inline constexpr qsizetype kMaxKeyLength = 64;    // a longer key is dropped
inline constexpr qsizetype kMaxValueLength = 256; // a longer value is cut
inline constexpr qsizetype kMaxNameLength = 64;   // names, skins, teams are cut
inline constexpr int kMaxNumber = 999999;         // frags, ping, minutes, ids within ±this
} // namespace DetailsLimits
