#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Reading the output that qping.bat leaves in qping.tmp.
namespace PingOutput {

// The ping text of one line, when it is a reply line (it holds "time="
// or "time<", lower case): the up to 5 characters that start 5 after the
// first "time" of the line. That first "time" may lie before the marker.
std::optional<QByteArray> pingTextOfLine(QByteArrayView line);

// The ping text of the first reply line of a whole output, lines ending
// in LF or CR LF; later lines are not looked at.
std::optional<QByteArray> firstPingText(const QByteArray &output);

} // namespace PingOutput

// Whether an address may be handed to qping.bat: a host name or IPv4
// address (letters, digits, ".", "-", "_", not starting with "-" or "."),
// with an optional ":port" of 1 to 5 digits. An empty address passes: the
// ping fails on it and the probe ends with "Error" the ordinary way.
// Anything a shell or the ping command could read as more than a host
// (";", "&", "|", quotes, blanks, a leading "-", control bytes) fails.
bool isPingableAddress(const QByteArray &address);
