#pragma once

#include "serverlist/serverrecord.h"
#include "status/serverdetails.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Find: players, server names and maps across a whole list, matched as a
// player reads them: Quake's colours and glyphs turned into their readable
// letters, case ignored, any part of the text. The index is built once per
// list, so each keystroke's search is a plain scan.
class PlayerSearchIndex
{
public:
    struct Entry
    {
        int record = 0;    // the list's record index
        int client = -1;   // the client of the server's kept status; -1: the server itself
        QByteArray folded; // readable, lower case
    };

    using DetailsOf = std::function<std::optional<ServerDetails>(const RecordView &)>;
    // Every player (spectators too) of every record's kept status, and every
    // record's name and map.
    void build(const QList<ServerRecord> &records, int count, const DetailsOf &detailsOf);

    // The entries that hold text, in list order; a text that folds to
    // nothing finds nothing.
    QList<Entry> search(const QString &text) const;

    qsizetype size() const { return m_entries.size(); }
    const QList<Entry> &entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

// The readable, lower-case form search compares.
QByteArray foldForSearch(QByteArrayView quake);
