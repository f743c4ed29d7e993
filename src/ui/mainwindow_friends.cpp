// Friends: after every update, a friend newly on a server is told by a
// desktop notification whose Join and Details act here; without a
// notification service the status bar tells it.
#include "live/liststatus.h"
#include "notify/desktopnotifier.h"
#include "status/matchinfo.h"
#include "status/quaketext.h"
#include "ui/mainwindow.h"
#include "update/listupdater.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Join is the default action: a click on the notification joins.
const QString kJoinAction = u"default"_s;
const QString kDetailsAction = u"details"_s;

QString readable(const QByteArray &quake)
{
    return QString::fromLatin1(QuakeText::readable(quake));
}
} // namespace

void MainWindow::wireFriends()
{
    m_notifier = new DesktopNotifier(this);
    connect(m_notifier, &DesktopNotifier::actionInvoked, this, [this](uint id, const QString &key) {
        const QString address = m_noticeAddresses.value(id);
        if (address.isEmpty())
            return;
        if (key == kJoinAction)
            join(address, JoinKind::Play, knownNeedPass(address), true);
        else if (key == kDetailsAction)
            showServerDetails(address);
    });
    connect(m_updater, &ListUpdater::finished, this, &MainWindow::checkFriends);
}

void MainWindow::setFriends(const QStringList &names)
{
    if (names == friends())
        return;
    AppSettings::Values values = m_appSettings.values();
    values.friends = names;
    m_appSettings.setValues(values);
    // Whoever plays now is news for a list that was empty or changed.
    m_friendsSeen.clear();
}

void MainWindow::checkFriends()
{
    if (friends().isEmpty() || !m_table.isLoaded()) {
        m_friendsSeen.clear();
        return;
    }
    const ListStatus &kept = m_updater->serverDetails();
    QList<FriendWatch::KeptServer> servers;
    QHash<QByteArray, int> recordOf;
    QHash<QByteArray, qsizetype> serverOf;
    for (int i = 0; i < m_table.count(); ++i) {
        const ServerRecord &record = *m_table.at(i);
        if (const auto details = kept.detailsOfListed(record.address)) {
            serverOf.insert(record.address, servers.size());
            servers.append({record.address, *details});
            recordOf.insert(record.address, i);
        }
    }
    const QList<FriendWatch::Sighting> now = FriendWatch::whoIsWhere(friends(), servers);
    const QList<FriendWatch::Sighting> news = FriendWatch::newlyAppeared(m_friendsSeen, now);
    m_friendsSeen = now;
    for (const FriendWatch::Sighting &s : news) {
        const ServerRecord &record = *m_table.at(recordOf.value(s.address));
        const ServerDetails &details = servers[serverOf.value(s.address)].second;
        const QString text = FriendWatch::noticeText(
            s.friendName, readable(record.name), readable(record.map), MatchInfo::mode(details));
        const std::optional<uint> id = m_notifier->notify(
            text, QString(), {kJoinAction, u"Join"_s, kDetailsAction, u"Details"_s});
        if (id)
            m_noticeAddresses.insert(*id, displayText(s.address));
        else
            setStatusText(text);
    }
}
