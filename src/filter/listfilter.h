#pragma once

#include "serverlist/serverrecord.h"
#include "status/serverdetails.h"

#include <QString>
#include <QStringList>

class CountryLookup;
class SettingsStore;

// What the Servers page leaves out of the list. Every part is off by
// default, and a filter that is all off passes every server.
struct ListFilter
{
    bool hideEmpty = false;
    bool hideFull = false;
    // A server whose ping failed ("Error", "***", no time in the text); a
    // server not pinged yet is kept.
    bool hideUnanswered = false;
    int maxPing = 0; // milliseconds; 0 is no limit; an unknown time passes
    QString mode;    // empty is any; "1on1", "2on2", "4on4", "ffa", "ctf" or "other"
    QString text;    // the readable name or map holds it, case ignored
    // Where the server is (see CountryLookup); a server whose country is
    // not known passes neither.
    QString region;  // empty is any; else a region's name ("Europe", see Regions)
    QString country; // empty is any; else a country code ("SE")
    // Only servers whose match streams to a QTV proxy, and the proxies.
    bool streamedOnly = false;

    bool isOff() const;

    friend bool operator==(const ListFilter &, const ListFilter &) = default;
};

namespace ListFilterModes {
// The modes the filter offers, after "any".
QStringList named();
} // namespace ListFilterModes

// Whether record passes filter; details is the server's kept status, or
// nullptr when none is kept (then a mode other than any, or streamed
// only, does not pass). countries says where servers are; without it a
// region or country other than any does not pass.
bool matches(const RecordView &record, const ServerDetails *details, const ListFilter &filter,
             const CountryLookup *countries = nullptr);

// The filter as stored in section "Filter" and back; a value that does not
// read keeps that part off.
ListFilter readListFilter(const SettingsStore &store);
void writeListFilter(SettingsStore &store, const ListFilter &filter);
