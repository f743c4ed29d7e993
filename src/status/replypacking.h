#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Status replies kept by the thousand, packed small: raw deflate with a
// preset dictionary of what QuakeWorld and DarkPlaces servers repeat in
// every reply (the rule names, the shape of a client line), so that even
// a reply of a hundred bytes shrinks to about a third. A reply that would
// not get smaller is kept as it came. The first byte says which. Packing
// costs some microseconds a reply; asItCame() keeps one unpacked, in the
// same form, for where that time is worth more than the room.
namespace ReplyPacking {

QByteArray pack(QByteArrayView reply);
QByteArray asItCame(QByteArrayView reply);
// Whether bytes that pack() or asItCame() gave hold a packed reply.
bool isPacked(QByteArrayView packed);
// The reply again; empty when the bytes do not unpack whole into at most
// maxSize bytes.
QByteArray unpack(QByteArrayView packed, qsizetype maxSize);

} // namespace ReplyPacking
