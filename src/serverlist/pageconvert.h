#pragma once

#include "serverlist/serverrecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

// Turning the server-list page into the list file.
//
// The page is text lines; CR LF, a lone CR and a lone LF each end a line,
// and every comma is read as a space. A heading line ("Last updated" in
// its first 24 characters, trimmed) may stand anywhere before the dashes
// line (ten minus signs at the start of a line); the table follows the
// dashes line in fixed columns and ends at the first line whose first 15
// characters are blank, or with the page.
namespace PageConvert {

struct Result
{
    // Only a page with its dashes line is a server list; anything else
    // must leave the previous list alone.
    bool hasDashes = false;
    // The last heading before the dashes line, trimmed and cut to
    // kMaxHeading characters; empty when none.
    QByteArray heading;
    // The list file's bytes: at most maxRecords lines, CR LF ends.
    QByteArray list;
    int servers = 0;
    qsizetype leftOut = 0; // server lines past maxRecords
};

// The most of a heading line that becomes the list frame's caption: a
// caption of megabytes would make every repaint of the frame crawl.
inline constexpr qsizetype kMaxHeading = 200;

Result convert(QByteArrayView page, int maxRecords = kMaxServers);

// A field as the conversion cleans it: every comma read as a space, then
// leading and trailing blanks dropped.
QByteArray cleanField(QByteArrayView field);

// The address of the page: "/.plan" on a list host ("host" or
// "host:port") over http, or the whole http:// or https:// URL the setting
// gives. Invalid for anything else: a host with a stray path or query, a
// user part (a password in the clear), another scheme.
QUrl pageUrl(const QString &listHost);

// Where the update looks for the page when the setting is absent: our own
// list server on this machine.
inline constexpr const char *kDefaultListHost = "127.0.0.1:27950";

} // namespace PageConvert
