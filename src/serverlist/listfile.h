#pragma once

#include "serverlist/recordlist.h"

#include <QByteArray>
#include <QString>

// The list file "slist.txt": one server a line, six comma-separated fields
// (address, location, name, map, users, maxusers), CR LF line ends.
namespace ListFile {

inline constexpr const char *kFileName = "slist.txt";

struct Contents
{
    RecordList records;    // at most maxRecords, in file order
    qsizetype leftOut = 0; // server lines past maxRecords
};

// Reads the lines of a list file. CR LF, a lone CR and a lone LF each end
// a line; empty lines are no servers. Extra fields are ignored, missing
// ones stay empty, bytes are kept as they are (quotes, NUL and 8-bit
// included).
Contents parse(const QByteArray &bytes, int maxRecords = kMaxServers);

// One list-file line for a record, with its CR LF.
QByteArray formatLine(const RecordView &record);

// The list frame's caption: the count, ": ", then the base caption (the
// last heading an update found, or the design caption).
QString captionWithCount(int count, const QString &base);

// The status text shown when a list was cut at maxRecords.
QString leftOutMessage(qsizetype leftOut);

} // namespace ListFile
