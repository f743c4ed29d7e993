#pragma once

#include <QtGlobal>

// When a datagram reached its socket, as the kernel stamped it on
// arrival. A round trip is timed from that moment, not from when the event
// loop got round to reading the socket: a reply that waited while the
// window slept or was busy still reads as the round trip it was.
namespace ReceiveStamp {

// Asks the kernel to stamp datagrams for this program from now on. The
// kernel needs a moment to turn stamping on: until then a datagram comes
// unstamped. Queries ask when they are made, well before they send.
void turnOn();

// Asks the kernel to stamp each datagram that reaches socket from now on.
void enable(qintptr socket);

// How long ago, in nanoseconds, the datagram read last from socket
// arrived; 0 when the kernel holds no stamp for it (or the clock has
// jumped since).
qint64 ageOfLastRead(qintptr socket);

} // namespace ReceiveStamp
