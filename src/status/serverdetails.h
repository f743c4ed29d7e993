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

// A match a server streams to a QuakeWorld TV proxy, as its status lists
// it: the proxy's name for it and where to watch it, "<stream>@host:port"
// (empty when the proxy told none: nothing to watch).
struct QtvStream
{
    int number = 0;  // the server's own number for the proxy
    QByteArray name; // Quake bytes
    QByteArray address;
    int viewers = 0;

    friend bool operator==(const QtvStream &, const QtvStream &) = default;
};

// Everything a server tells of itself: its rules (server info keys and
// values, in the order sent), its clients and the streams of its match.
struct ServerDetails
{
    QList<std::pair<QByteArray, QByteArray>> rules;
    QList<ClientInfo> clients;
    QList<QtvStream> streams;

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
inline constexpr qsizetype kMaxKeyLength = 64;            // a longer key is dropped
inline constexpr qsizetype kMaxValueLength = 256;         // a longer value is cut
inline constexpr qsizetype kMaxNameLength = 64;           // names, skins, teams are cut
inline constexpr int kMaxNumber = 999999;                 // frags, ping, minutes, ids within ±this
inline constexpr int kMaxStreams = 4;                     // streams kept of one server
inline constexpr qsizetype kMaxStreamAddressLength = 128; // a longer one is no address
inline constexpr int kMaxViewerNames = 64;                // viewers named per stream
} // namespace DetailsLimits
