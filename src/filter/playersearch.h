#pragma once

#include "serverlist/serverrecord.h"
#include "status/serverdetails.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Find: players, server names and maps across a whole list, matched as a
// player reads them: Quake's colours and glyphs turned into their readable
// letters, case ignored, any part of the text. The index is built once per
// list, so each keystroke's search is a plain scan; a record whose status
// changes (its server answered) has its entries made anew alone. The
// folded texts of all entries are kept in one buffer.
class PlayerSearchIndex
{
public:
    struct Entry
    {
        int record = 0;        // the list's record index
        int client = -1;       // the client of the server's kept status; -1: the server itself
        QByteArrayView folded; // readable, lower case; valid until the index changes
    };

    using DetailsOf = std::function<std::optional<ServerDetails>(const RecordView &)>;
    using RecordAt = std::function<RecordView(int)>;
    // Every player (spectators too) of the kept status of records
    // 0..count-1, and every record's name and map.
    void build(int count, const RecordAt &recordAt, const DetailsOf &detailsOf);
    // Records 0..count-1, none of them indexed yet (update() each).
    void reset(int count);
    // The entries of one record anew, from its texts and kept status.
    void update(int record, const RecordView &view, const std::optional<ServerDetails> &details);
    // Nothing is indexed any more, and the memory goes.
    void clear();

    // The entries that hold text, in list order; a text that folds to
    // nothing finds nothing.
    QList<Entry> search(const QString &text) const;

    qsizetype size() const { return m_live; }

private:
    struct Stored
    {
        int record;
        int client;
        quint32 at;
        quint32 size;
    };
    // Where a record's entries are in m_entries.
    struct Range
    {
        quint32 first = 0;
        quint32 count = 0;
    };
    void add(int record, const RecordView &view, const std::optional<ServerDetails> &details);
    void addEntry(int record, int client, const QByteArray &folded);
    void compact();

    std::vector<Stored> m_entries;
    std::vector<Range> m_ofRecord;
    QByteArray m_text;
    qsizetype m_live = 0;
};

// The readable, lower-case form search compares.
QByteArray foldForSearch(QByteArrayView quake);
