#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// The head of an HTTP/1.x response (status line and header lines, up to
// the blank line), read from bytes a server sent us, which we do not
// trust: a head that runs past kMaxHeadSize, a status line that is not
// "HTTP/1.x NNN reason", a header line that is not "name: value", a
// control byte in a line, or a Content-Length that is not a plain decimal
// that fits make it malformed. Lines end in CRLF or LF. Plain logic;
// HttpFetch reads the socket.
namespace HttpResponse {

// The most bytes a head may take, its blank line included.
constexpr qsizetype kMaxHeadSize = qsizetype(16) * 1024;

struct Head
{
    int statusCode = 0;           // 100 to 599
    qint64 contentLength = -1;    // -1: none given, the body runs to the close
    QByteArray location;          // as sent; empty when none was given
    bool transferEncoded = false; // a Transfer-Encoding (chunked...) frames the body
    qsizetype size = 0;           // bytes of the head, its blank line included
};

enum class Outcome
{
    Incomplete, // the head has not all arrived yet
    Complete,   // head holds it; the body starts at head.size
    Malformed,  // not a head we read, however it goes on
};

struct Reading
{
    Outcome outcome = Outcome::Incomplete;
    Head head; // when Complete
};

// Reads the head at the start of received, all of a response so far. As
// more arrives, a reading of the longer bytes never contradicts an
// earlier one: Complete and Malformed stay so.
Reading readHead(QByteArrayView received);

} // namespace HttpResponse
