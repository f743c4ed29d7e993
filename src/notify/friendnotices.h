#pragma once

#include "filter/friendwatch.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class AppSettings;
class DesktopNotifier;
class ServerTable;
class ListStatus;

// Friends told by desktop notifications: after every update, a friend
// newly on one of the listed servers gets one notification ("NAME is
// playing on SERVER — MAP, MODE") whose Join and Details ask the window
// for those; no repeat while they stay. At most kMaxNotices a check, then
// one saying how many more there are, so that no list floods the
// desktop. The notifier is made for the first notice; without a
// notification service the text goes to the status bar instead.
class FriendNotices : public QObject
{
    Q_OBJECT
public:
    // table and kept: the list and the statuses kept for it; settings:
    // the friends. All read at every check.
    FriendNotices(const ServerTable &table, const ListStatus &kept, const AppSettings &settings,
                  QObject *parent = nullptr);

    // The friends list changed: whoever plays now is news.
    void forgetSeen();
    // After an update: tells who is newly where.
    void check();

    static constexpr int kMaxNotices = 3;

signals:
    void joinWanted(const QString &address);
    void detailsWanted(const QString &address);
    // A notice no notification service took.
    void statusText(const QString &text);

private:
    void tell(const QString &text, const QString &address);
    void onAction(uint id, const QString &key);

    const ServerTable &m_table;
    const ListStatus &m_kept;
    const AppSettings &m_settings;
    FriendWatch::Sightings m_seen;
    DesktopNotifier *m_notifier = nullptr;
    QHash<uint, QString> m_noticeAddresses; // notification id -> server address
};
