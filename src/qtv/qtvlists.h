#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// What a QTV proxy lists over TCP (its port, 28000 by default): the game
// servers it streams from and the demos it keeps. A request is
//   QTV\nVERSION: 1\nSOURCELIST\n\n     (or DEMOLIST)
// and the proxy answers "QTVSV 1" on the first line, then one line each,
//   ASOURCE: <id>: <server>: <hostname>
//   ADEMO: <size>: <file>
// or "PERROR: <text>" (also TERROR, ERROR), ending with an empty line or
// by closing the connection. Fields may be padded with blanks.
namespace QtvLists {

enum class Kind
{
    Sources,
    Demos
};

QByteArray request(Kind kind);

struct Source
{
    int id = 0;
    QByteArray server;   // as the proxy names it ("127.0.0.1:27500", "tcp:host:port")
    QByteArray hostname; // Quake bytes

    friend bool operator==(const Source &, const Source &) = default;
};

struct Demo
{
    qint64 size = 0; // bytes
    QByteArray file;

    friend bool operator==(const Demo &, const Demo &) = default;
};

struct Reply
{
    enum class State
    {
        Incomplete, // more may come
        Complete,
        NotQtv // the first line is no QTV answer
    };
    State state = State::Incomplete;
    QList<Source> sources;
    QList<Demo> demos;
    QByteArray error; // the proxy's own words, when it refused
};

// Reads what came of a reply so far; closed says the proxy has closed the
// connection, which ends a reply too. Lines past the bounds are dropped:
// at most kMaxEntries of each kind, texts cut to kMaxTextLength, a demo
// whose file name is longer left out.
Reply parse(QByteArrayView bytes, bool closed);

inline constexpr int kMaxEntries = 256;
inline constexpr qsizetype kMaxTextLength = 64;
inline constexpr qsizetype kMaxFileNameLength = 128;
// What is read of one reply at most; the rest is never asked for.
inline constexpr qsizetype kMaxReplyBytes = qsizetype(64) * 1024;

} // namespace QtvLists
