/*
 * Tells the user when friends named in the settings turn up on listed servers, by desktop
 * notification or, when none can be shown, through statusText(). check() compares who is where now
 * with m_seen, the result of the check before, and gives the news to tell(). tell() stores a
 * notice's server address under the id the service assigned, and onAction() finds it there when
 * the user picks an action.
 */
#include "notify/friendnotices.h"

#include "live/liststatus.h"
#include "notify/desktopnotifier.h"
#include "serverlist/servertable.h"
#include "settings/appsettings.h"
#include "status/matchinfo.h"
#include "status/quaketext.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Join is the default action: a click on the notification joins.
const QString kJoinAction = u"default"_s;
const QString kDetailsAction = u"details"_s;

QString readable(QByteArrayView quake)
{
    return QString::fromLatin1(QuakeText::readable(quake));
}
} // namespace

FriendNotices::FriendNotices(const ServerTable &table, const ListStatus &kept,
                             const AppSettings &settings, QObject *parent)
    : QObject(parent), m_table(table), m_kept(kept), m_settings(settings)
{
}

void FriendNotices::forgetSeen()
{
    m_seen.clear();
}

void FriendNotices::check()
{
    const QStringList &friends = m_settings.values().friends;
    if (friends.isEmpty() || !m_table.isLoaded()) {
        // Without friends or a loaded table there is nothing to compare, and sightings from before
        // must not count at the next check.
        m_seen.clear();
        return;
    }
    QList<FriendWatch::KeptServer> servers;
    QHash<QByteArray, int> recordOf;
    for (int i = 0; i < m_table.count(); ++i) {
        const RecordView record = m_table.at(i);
        const QByteArray address = record.address.toByteArray();
        // An address listed twice must not enter servers twice; the first row with kept details
        // stands for it.
        if (recordOf.contains(address))
            continue;
        if (const auto details = m_kept.detailsOfListed(address)) {
            servers.append({address, *details});
            recordOf.insert(address, i);
        }
    }
    // A sighting carries only an address, so two indexes lead back from it: recordOf to the table
    // row, serverOf to the place in servers. If row 5 is the first with kept details, they give 5
    // and 0 for its address.
    QHash<QByteArray, qsizetype> serverOf;
    for (qsizetype i = 0; i < servers.size(); ++i)
        serverOf.insert(servers[i].first, i);
    const QList<FriendWatch::Sighting> now = FriendWatch::whoIsWhere(friends, servers);
    const QList<FriendWatch::Sighting> news = FriendWatch::newlyAppeared(m_seen, now);
    // Replaced only after the comparison above. It takes in everybody seen now, including those
    // beyond kMaxNotices who get no notice of their own.
    m_seen = FriendWatch::Sightings(now.cbegin(), now.cend());
    for (qsizetype i = 0; i < news.size() && i < kMaxNotices; ++i) {
        const FriendWatch::Sighting &s = news[i];
        const RecordView record = m_table.at(recordOf.value(s.address));
        const ServerDetails &details = servers[serverOf.value(s.address)].second;
        tell(FriendWatch::noticeText(s.friendName, readable(record.name), readable(record.map),
                                     MatchInfo::mode(details)),
             displayText(s.address));
    }
    // With two news items more than kMaxNotices, this one notice counts 2. Its empty address means
    // that it offers no actions.
    if (news.size() > kMaxNotices)
        tell(tr("And %n more: Find shows where your friends play.", nullptr,
                int(news.size() - kMaxNotices)),
             {});
}

void FriendNotices::tell(const QString &text, const QString &address)
{
    // Made at the first notice and then reused, so the signal is connected once.
    if (!m_notifier) {
        m_notifier = new DesktopNotifier(this);
        connect(m_notifier, &DesktopNotifier::actionInvoked, this, &FriendNotices::onAction);
    }
    const QStringList actions =
        address.isEmpty() ? QStringList{}
                          : QStringList{kJoinAction, tr("Join"), kDetailsAction, tr("Details")};
    // The answer comes after tell() has returned, so text and address are captured as copies.
    // Without an id no notification was shown, and the text goes out through statusText() instead.
    m_notifier->notify(text, QString(), actions, [this, text, address](std::optional<uint> id) {
        if (!id)
            emit statusText(text);
        else if (!address.isEmpty())
            m_noticeAddresses.insert(*id, address);
    });
}

void FriendNotices::onAction(uint id, const QString &key)
{
    // An id that is not in the map gives an empty address and is ignored. The bus signal also
    // reports actions on other programs' notifications, so such ids do turn up.
    const QString address = m_noticeAddresses.value(id);
    if (address.isEmpty())
        return;
    if (key == kJoinAction)
        emit joinWanted(address);
    else if (key == kDetailsAction)
        emit detailsWanted(address);
}
