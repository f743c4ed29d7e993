/*
 * Decides whether one server record stays in the list, and carries the filter to and from the
 * settings store. matches() is a chain of tests that stops at the first failure: the record's own
 * numbers and ping text come first, then the tests that read the kept status, the typed text and
 * the country lookup. readListFilter() lets in only modes, regions and countries it recognises, so
 * matches() can compare them without checking again. Reading and writing share the section and key
 * spellings, which have to stay the same on both sides.
 */
#include "filter/listfilter.h"

#include "display/pingcolour.h"
#include "geo/countrylookup.h"
#include "platform/settingsstore.h"
#include "status/matchinfo.h"
#include "status/qtvstreams.h"
#include "status/quaketext.h"

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kSection = u"Filter"_s;

// The whole trimmed text has to be a number: " 12 " gives 12, while an empty text or "12/16" gives
// -1, which matches() reads as not known.
int leadingNumber(QByteArrayView text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : -1;
}

bool answered(QByteArrayView pingText)
{
    int ms = 0;
    return pingText.isEmpty() || pingMilliseconds(pingText, &ms);
}

bool modeMatches(const ServerDetails *details, const QString &wanted)
{
    if (wanted.isEmpty())
        return true;
    if (!details)
        return false;
    const QString mode = MatchInfo::mode(*details);
    // "other" is whatever named() does not list, so an empty mode text counts as "other" too.
    if (wanted == u"other"_s)
        return !ListFilterModes::named().contains(mode);
    return mode == wanted;
}

bool isStreamed(const ServerDetails *details)
{
    // A proxy passes even when its status lists no streams.
    return details && (!details->streams.isEmpty() || QtvStreams::isProxy(*details));
}

bool textMatches(const RecordView &record, const QString &text)
{
    if (text.isEmpty())
        return true;
    const auto holds = [&](QByteArrayView field) {
        return QString::fromLatin1(QuakeText::readable(field)).contains(text, Qt::CaseInsensitive);
    };
    // Name and map are tested apart, so a text cannot match across the end of one and the start of
    // the other.
    return holds(record.name) || holds(record.map);
}
bool placeMatches(const RecordView &record, const ServerDetails *details, const ListFilter &filter,
                  const CountryLookup *countries)
{
    if (filter.region.isEmpty() && filter.country.isEmpty())
        return true;
    if (!countries)
        return false;
    const Country where = countries->ofServer(details, record.address);
    if (!filter.region.isEmpty() && where.region != Regions::fromName(filter.region))
        return false;
    // This comparison minds letter case; readListFilter() hands over codes in upper case.
    return filter.country.isEmpty() || QString::fromLatin1(where.code) == filter.country;
}
} // namespace

bool ListFilter::isOff() const
{
    // Compared with a fresh filter through the defaulted operator==, so a field added to the
    // struct is covered here without a change.
    return *this == ListFilter{};
}

QStringList ListFilterModes::named()
{
    return {u"1on1"_s, u"2on2"_s, u"4on4"_s, u"ffa"_s, u"ctf"_s};
}

bool matches(const RecordView &record, const ServerDetails *details, const ListFilter &filter,
             const CountryLookup *countries)
{
    const int users = leadingNumber(record.users);
    const int maxUsers = leadingNumber(record.maxusers);
    // An unreadable user count is -1 and is dropped here as if the server were empty.
    if (filter.hideEmpty && users <= 0)
        return false;
    // A limit of 0 or -1 (unreadable) says nothing about being full. Without the maxUsers > 0
    // test, 3 users against -1 would count as full; 16 of 16 does.
    if (filter.hideFull && maxUsers > 0 && users >= maxUsers)
        return false;
    if (filter.hideUnanswered && !answered(record.pingtext))
        return false;
    int ms = 0;
    // The limit itself still passes: with maxPing 100, 100 ms stays and 101 ms goes.
    if (filter.maxPing > 0 && pingMilliseconds(record.pingtext, &ms) && ms > filter.maxPing)
        return false;
    if (filter.streamedOnly && !isStreamed(details))
        return false;
    return modeMatches(details, filter.mode) && textMatches(record, filter.text) &&
           placeMatches(record, details, filter, countries);
}

ListFilter readListFilter(const SettingsStore &store)
{
    const auto read = [&](const QString &key) { return store.read(kSection, key, QString()); };
    ListFilter f;
    f.hideEmpty = read(u"hideempty"_s) == u"1"_s;
    f.hideFull = read(u"hidefull"_s) == u"1"_s;
    f.hideUnanswered = read(u"hideunanswered"_s) == u"1"_s;
    // toInt() gives 0 for a text that is no number, and qMax lifts a negative one to 0; both mean
    // no limit.
    f.maxPing = qMax(0, read(u"maxping"_s).toInt());
    const QString mode = read(u"mode"_s);
    // An unknown mode kept here would equal no server's mode in modeMatches() and could empty the
    // list, so it falls back to any.
    if (ListFilterModes::named().contains(mode) || mode == u"other"_s)
        f.mode = mode;
    f.text = read(u"text"_s);
    if (const QString region = read(u"region"_s); Regions::fromName(region) != Region::Unknown)
        f.region = region;
    if (const QString country = read(u"country"_s); isCountryCode(country.toLatin1()))
        f.country = country.toUpper();
    f.streamedOnly = read(u"streamedonly"_s) == u"1"_s;
    return f;
}

void writeListFilter(SettingsStore &store, const ListFilter &filter)
{
    // Parts that are off are written too, as "0" or an empty text, so that they replace what an
    // earlier filter stored.
    const auto flag = [](bool on) { return on ? u"1"_s : u"0"_s; };
    store.write(kSection, u"hideempty"_s, flag(filter.hideEmpty));
    store.write(kSection, u"hidefull"_s, flag(filter.hideFull));
    store.write(kSection, u"hideunanswered"_s, flag(filter.hideUnanswered));
    store.write(kSection, u"maxping"_s, QString::number(filter.maxPing));
    store.write(kSection, u"mode"_s, filter.mode);
    store.write(kSection, u"text"_s, filter.text);
    store.write(kSection, u"region"_s, filter.region);
    store.write(kSection, u"country"_s, filter.country);
    store.write(kSection, u"streamedonly"_s, flag(filter.streamedOnly));
}
